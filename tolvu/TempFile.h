#ifndef VARNEL_TOLVU_TEMPFILE_H
#define VARNEL_TOLVU_TEMPFILE_H

#include <QFile>
#include <QString>

namespace tolvu {

/// Opens `file` write-only on a new, empty file in the system's temporary folder, named `prefix`,
/// 16 random hexadecimal digits and, when `extension` is not empty, "." and `extension`.
/// Returns its path, or an empty string when no such file could be made.
QString createTempFile(QFile& file, QString const& prefix, QString const& extension, bool textMode);
/// Whether `path` is where createTempFile() with `prefix` and `extension` could have made a file: right
/// in the system's temporary folder, and named as it names them.
bool isTempFilePath(QString const& path, QString const& prefix, QString const& extension);

} // namespace tolvu

#endif
