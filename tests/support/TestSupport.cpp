/*
 * Small helpers shared by the tests: installing a fake platform, locating fixtures, writing and
 * reading whole files, and waiting for a child process's output.
 */
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace testsupport {

platform::FakePlatform& installFakePlatform()
{
    auto fake = std::make_unique<platform::FakePlatform>();
    // The reference is taken before ownership moves, because the unique_ptr is empty after the
    // move.
    platform::FakePlatform& reference = *fake;
    platform::installPlatform(std::move(fake));
    return reference;
}

QString fixturePath(QString const& relative)
{
    return QStringLiteral(VARNEL_TEST_FIXTURES_DIR) + QLatin1Char('/') + relative;
}

bool writeFile(QString const& path, QByteArray const& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure; a failed mkpath surfaces as open() failing.
    return file.write(content) == content.size();
}

QByteArray readFile(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitForOutput(QProcess& process, QByteArray const& word)
{
    QByteArray output;
    while (!output.contains(word)) {
        // Each wait may last 60 seconds. The output accumulates, so a word split across two reads
        // is still found.
        if (!process.waitForReadyRead(60000))
            return false;
        output += process.readAllStandardOutput();
    }
    return true;
}

} // namespace testsupport
