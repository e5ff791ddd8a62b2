// The string-list reader (sensitive and emoji-excluded applications): any file is read or refused,
// and a list that was read is saved and read back unchanged.
#include "FuzzSupport.h"
#include "tolvu/StringListFile.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size)
{
    fuzzsupport::initialize();
    QString const path = fuzzsupport::writeScratchFile(QStringLiteral("list.json"), fuzzsupport::bytesOf(data, size));
    QStringList list;
    if (!tolvu::loadStringListFromJsonFile(path, list))
        return 0;
    QString const savedPath = fuzzsupport::scratchFolder() + QStringLiteral("/saved.json");
    if (!tolvu::saveStringListToJsonFile(list, savedPath))
        fuzzsupport::fail("a list that was read could not be saved");
    QStringList reread;
    if (!tolvu::loadStringListFromJsonFile(savedPath, reread) || reread != list)
        fuzzsupport::fail("a saved list read back differently");
    return 0;
}
