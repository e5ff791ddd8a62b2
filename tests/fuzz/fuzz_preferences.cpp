// The preferences import: any file is imported or refused, and preferences that were imported are
// exported and imported again to the same file. Nothing listens to the preference signals here, so
// no folder named by an input is created or moved into.
#include "FuzzSupport.h"
#include "data/PreferencesManager.h"
#include "support/TestSupport.h"

namespace {

/// Exporting and importing again must not change anything.
void checkRoundTrip()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    QString const exported = fuzzsupport::scratchFolder() + QStringLiteral("/exported.json");
    if (!preferences.exportToFile(exported))
        fuzzsupport::fail("imported preferences could not be exported");
    QByteArray const first = testsupport::readFile(exported);
    if (!preferences.importFromFile(exported))
        fuzzsupport::fail("exported preferences could not be imported");
    if (!preferences.exportToFile(exported) || testsupport::readFile(exported) != first)
        fuzzsupport::fail("preferences changed across an export and an import");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size)
{
    fuzzsupport::initialize();
    // The defaults first, once; their export is the seed of the corpus.
    static bool const defaultsChecked = (checkRoundTrip(), true);
    Q_UNUSED(defaultsChecked)
    QString const path
        = fuzzsupport::writeScratchFile(QStringLiteral("VarnelPrefs.json"), fuzzsupport::bytesOf(data, size));
    if (PreferencesManager::instance().importFromFile(path))
        checkRoundTrip();
    return 0;
}
