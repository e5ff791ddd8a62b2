// Linked into every test executable: a suite started by hand, outside CTest, must not read or wipe
// the user's preferences, combo list or backups. Before main() runs, such a run gets a home and XDG
// folders of its own in a temporary folder that goes away when the process ends. CTest starts the
// unit suites this way too; it gives the X11 suites and the fuzz targets private folders in the build
// tree instead (VARNEL_TEST_HOME names that home), which are kept.
#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>
#include <optional>

namespace {

/// The private home of one test process started outside CTest.
class PrivateTestFolders {
public:
    PrivateTestFolders()
    {
        if (runsInCTestHome())
            return;
        root_.emplace();
        QByteArray const root = root_->path().toLocal8Bit();
        qputenv("HOME", root);
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("XDG_CONFIG_HOME", root + "/config");
        qputenv("XDG_CACHE_HOME", root + "/cache");
        qputenv("XDG_STATE_HOME", root + "/state");
        qputenv("VARNEL_TEST_HOME", root);
    }

private:
    static bool runsInCTestHome()
    {
        QByteArray const home = qgetenv("HOME");
        return !home.isEmpty() && home == qgetenv("VARNEL_TEST_HOME");
    }

    std::optional<QTemporaryDir> root_;
};

PrivateTestFolders const privateTestFolders;

} // namespace
