// The combo list reader, every format version: whatever the file holds, reading never crashes, and
// a list that was read is saved and read back without losing anything.
#include "FuzzSupport.h"
#include "data/ComboList.h"
#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size)
{
    fuzzsupport::initialize();
    QString const path
        = fuzzsupport::writeScratchFile(QStringLiteral("comboList.json"), fuzzsupport::bytesOf(data, size));
    ComboList list;
    if (!list.load(path))
        return 0;
    list.ensureCorrectGrouping();
    QByteArray const saved = list.toJsonDocument(true).toJson();
    ComboList reread;
    QString errorMessage;
    if (!reread.readFromJsonDocument(QJsonDocument::fromJson(saved), nullptr, &errorMessage))
        fuzzsupport::fail("a list that was read could not be read back after saving");
    if (reread.toJsonDocument(true).toJson() != saved)
        fuzzsupport::fail("a list read back after saving differs from the one saved");
    return 0;
}
