#include "FuzzSupport.h"
#include "data/AppPaths.h"
#include "support/TestSupport.h"
#include "tolvu/DebugLog.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzsupport {

namespace {

void dropMessage(QtMsgType, QMessageLogContext const&, QString const&)
{
}

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "varnel_fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication instance(argc, argv);
    return instance;
}

} // namespace

void initialize()
{
    static bool const done = [] {
        qInstallMessageHandler(&dropMessage);
        application();
        applyApplicationIdentity();
        testsupport::installFakePlatform();
        // The log keeps only the last entries, so that a long run does not grow without end.
        debugLog().setMaxEntryCount(50);
        QDir().mkpath(scratchFolder());
        return true;
    }();
    Q_UNUSED(done)
}

QString scratchFolder()
{
    // The home is private to the run (see PrivateTestFolders), so nothing of the user's is touched.
    return QDir::home().filePath(QStringLiteral("fuzz-scratch"));
}

QByteArray bytesOf(uint8_t const* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<char const*>(data), qsizetype(size));
}

QString writeScratchFile(QString const& name, QByteArray const& bytes)
{
    QString const path = QDir(scratchFolder()).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("the scratch file could not be written");
    return path;
}

void fail(char const* what)
{
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

} // namespace fuzzsupport
