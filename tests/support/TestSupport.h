#ifndef VARNEL_TESTS_SUPPORT_TESTSUPPORT_H
#define VARNEL_TESTS_SUPPORT_TESTSUPPORT_H

#include "platform/fake/FakePlatform.h"
#include <QString>

class QProcess;

namespace testsupport {

/// Installs a new fake back end as the process's platform and returns it.
platform::FakePlatform& installFakePlatform();

/// The folder of the test fixtures checked into the repository.
QString fixturePath(QString const& relative);

/// Writes `content` to `path`, creating parent folders; fails the calling test through QVERIFY.
bool writeFile(QString const& path, QByteArray const& content);
QByteArray readFile(QString const& path);

/// Waits until the child process has written `word` to its standard output since the last call;
/// false on time-out.
bool waitForOutput(QProcess& process, QByteArray const& word);

} // namespace testsupport

#endif
