/*
 * Creates new files in the system's temporary folder under random names, and recognises paths that
 * such a file could have. Each name is the prefix, 16 lowercase hex digits and an optional
 * extension. Creation opens with NewOnly, so an existing file is never reused, and tries again
 * with a fresh name, at most 1000 times. Recognition matches the file name against the same
 * pattern and compares the canonical parent folder with the canonical temporary folder.
 */
#include "tolvu/TempFile.h"
#include "tolvu/OwnerOnlyAccess.h"
#include "tolvu/RandomNumberGenerator.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace tolvu {

namespace {

int const kMaxAttempts = 1000;
int const kRandomDigitCount = 16;

QString randomHexDigits()
{
    // One generator is shared by every call. Each draw from 0 to 15 gives one hex digit, so 16
    // digits give 16^16 possible names.
    static RandomNumberGenerator generator(0, 15);
    QString digits;
    digits.reserve(kRandomDigitCount);
    for (int i = 0; i < kRandomDigitCount; ++i)
        digits += QString::number(generator.get(), 16);
    return digits;
}

QString tempFileName(QString const& prefix, QString const& extension)
{
    QString name = prefix + randomHexDigits();
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    return name;
}

bool isInTempFolder(QFileInfo const& file)
{
    // Canonical paths resolve symbolic links, so a link that leads into the temporary folder is
    // treated as being there. An empty result means the folder does not exist, and it never counts
    // as a match.
    QString const folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && folder == QFileInfo(QDir::tempPath()).canonicalFilePath();
}

} // namespace

QString createTempFile(QFile& file, QString const& prefix, QString const& extension, bool textMode)
{
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::NewOnly;
    if (textMode)
        mode |= QIODevice::Text;
    QDir const tempDir(QDir::tempPath());
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        QString const path = tempDir.filePath(tempFileName(prefix, extension));
        if (QFile::exists(path))
            continue;
        // QFile must be closed before it can take a new name, because `file` may still be open
        // from an earlier call.
        file.close();
        file.setFileName(path);
        // NewOnly: a file that appeared since the check above is never taken over. The temporary
        // folder is shared, so the file is made the owner's before anything is written to it.
        if (!file.open(mode))
            continue;
        restrictToOwner(file);
        return path;
    }
    // All 1000 attempts failed; `file` is left closed.
    return QString();
}

bool isTempFilePath(QString const& path, QString const& prefix, QString const& extension)
{
    // For example, prefix "clip-" and extension "txt" give ^clip\-[0-9a-f]{16}\.txt$. Both parts
    // are escaped, so characters such as '.' or '-' are matched literally.
    QString const extensionPattern
        = extension.isEmpty() ? QString() : QStringLiteral("\\.") + QRegularExpression::escape(extension);
    QRegularExpression const name(QStringLiteral("^%1[0-9a-f]{%2}%3$")
                                      .arg(QRegularExpression::escape(prefix))
                                      .arg(kRandomDigitCount)
                                      .arg(extensionPattern));
    QFileInfo const file(path);
    return name.match(file.fileName()).hasMatch() && isInTempFolder(file);
}

} // namespace tolvu
