#ifndef VARNEL_TOLVU_TEMPFILE_H
#define VARNEL_TOLVU_TEMPFILE_H

#include <QFile>
#include <QString>

namespace tolvu {

/// Opens `file` write-only on a new, empty file in the system's temporary folder, named `prefix`,
/// 16 random hexadecimal digits and, when `extension` is not empty, "." and `extension`.
/// Returns its path, or an empty string when no such file could be made.
QString createTempFile(QFile& file, QString const& prefix, QString const& extension, bool textMode);

} // namespace tolvu

#endif
