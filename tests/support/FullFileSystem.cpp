/*
 * Gives tests a real file system with no free space. The constructor mounts a tmpfs of 64 KiB on a
 * private temporary folder. fill() writes one filler file until writes stop, and makeRoom()
 * deletes that file. The destructor unmounts only when the mount succeeded. Callers check
 * isReady() before relying on fill().
 */
#include "support/FullFileSystem.h"
#include <QFile>
#include <QProcess>

namespace testsupport {

namespace {

QString const fillerName = QStringLiteral("/filler");

// Returns the command's exit code, or -1 when it runs past 10 seconds or crashes, so neither case
// reads as success (0).
int run(QString const& program, QStringList const& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

FullFileSystem::FullFileSystem()
{
    mounted_ = mountPoint_.isValid()
        && run(QStringLiteral("mount"),
               { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                   QStringLiteral("size=64k,mode=0700"), QStringLiteral("tmpfs"), mountPoint_.path() })
            == 0;
}

FullFileSystem::~FullFileSystem()
{
    if (mounted_)
        run(QStringLiteral("umount"), { mountPoint_.path() });
}

bool FullFileSystem::fill()
{
    QFile filler(path() + fillerName);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    QByteArray const block(1024, 'f');
    while (filler.write(block) > 0) { }
    // Byte by byte for the last partial block, so that not one byte is left.
    while (filler.write("f", 1) == 1) { }
    // Writing stops only on an error, so a set error is the sign of a full file system.
    return filler.error() != QFileDevice::NoError;
}

void FullFileSystem::makeRoom()
{
    QFile::remove(path() + fillerName);
}

} // namespace testsupport
