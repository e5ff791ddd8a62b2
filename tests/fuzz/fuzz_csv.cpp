// The CSV reader: any text either reads as rows of equal length or is refused, and rows written
// out read back as the same rows.
#include "FuzzSupport.h"
#include "tolvu/CsvFile.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size)
{
    fuzzsupport::initialize();
    QString const path = fuzzsupport::writeScratchFile(QStringLiteral("combos.csv"), fuzzsupport::bytesOf(data, size));
    tolvu::CsvRows rows;
    if (!tolvu::CsvFile::read(path, rows))
        return 0;
    for (QStringList const& row : rows)
        if (row.size() != rows.first().size())
            fuzzsupport::fail("rows of different lengths were accepted");
    tolvu::CsvRows reread;
    if (!tolvu::CsvFile::parse(tolvu::CsvFile::toText(rows), reread))
        fuzzsupport::fail("written rows could not be read back");
    if (reread != rows)
        fuzzsupport::fail("written rows read back differently");
    return 0;
}
