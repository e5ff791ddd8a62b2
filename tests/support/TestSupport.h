#ifndef VARNEL_TESTS_SUPPORT_TESTSUPPORT_H
#define VARNEL_TESTS_SUPPORT_TESTSUPPORT_H

#include "platform/fake/FakePlatform.h"
#include <QString>

namespace testsupport {

/// Installs a new fake back end as the process's platform and returns it.
platform::FakePlatform& installFakePlatform();

/// The folder of the test fixtures checked into the repository.
QString fixturePath(QString const& relative);

/// Writes `content` to `path`, creating parent folders; fails the calling test through QVERIFY.
bool writeFile(QString const& path, QByteArray const& content);
QByteArray readFile(QString const& path);

} // namespace testsupport

#endif
