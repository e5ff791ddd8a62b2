// The last-use reader: any file is read or refused with an exception of the program's own type,
// and the times that were read are written and read back unchanged.
#include "FuzzSupport.h"
#include "data/LastUseFile.h"
#include "tolvu/Exception.h"

namespace {

LastUseFile lastUseFile(QString const& name)
{
    QString const message = QStringLiteral("fuzz");
    return LastUseFile(fuzzsupport::scratchFolder() + QLatin1Char('/') + name, QStringLiteral("uuid"),
        { message, message, message, message, message, message, message });
}

QList<LastUseFile::Entry> readEntries(LastUseFile const& file)
{
    QList<LastUseFile::Entry> entries;
    file.read([&entries](QString const& key, QDateTime const& dateTime) { entries.append({ key, dateTime }); });
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size)
{
    fuzzsupport::initialize();
    fuzzsupport::writeScratchFile(QStringLiteral("lastUse.json"), fuzzsupport::bytesOf(data, size));
    QList<LastUseFile::Entry> entries;
    try {
        entries = readEntries(lastUseFile(QStringLiteral("lastUse.json")));
    } catch (tolvu::Exception const&) {
        return 0;
    }
    LastUseFile const saved = lastUseFile(QStringLiteral("saved.json"));
    try {
        saved.write(entries);
    } catch (tolvu::Exception const&) {
        fuzzsupport::fail("the times that were read could not be written");
    }
    // A time that is not valid is written as never used, and reading skips it.
    entries.removeIf([](LastUseFile::Entry const& entry) { return !entry.second.isValid(); });
    try {
        if (readEntries(saved) != entries)
            fuzzsupport::fail("written times read back differently");
    } catch (tolvu::Exception const&) {
        fuzzsupport::fail("written times could not be read back");
    }
    return 0;
}
