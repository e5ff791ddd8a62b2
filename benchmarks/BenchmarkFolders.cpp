#include "BenchmarkFolders.h"
#include "data/PreferencesManager.h"

BenchmarkFolders::BenchmarkFolders()
{
    QString const home = home_.path();
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.toLocal8Bit());
}

BenchmarkFolders::~BenchmarkFolders()
{
    // The settings are written back when their object goes: that has to happen while the folders
    // still exist, or the file appears again in the temporary folder.
    PreferencesManager::resetForTesting();
}
