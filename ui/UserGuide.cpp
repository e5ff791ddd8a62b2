/*
 * Finds the guide installed beside the executable, reads it as UTF-8 and cuts out the parts a help
 * window shows. section keeps a level-two block, found by its exact heading line. headingForAnchor
 * scans headings of every level and compares each one's anchorOf form with the link.
 */
#include "ui/UserGuide.h"
#include "data/AppPaths.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString headingText(QString const& line)
{
    // One to six hashes, whitespace, then the text with trailing spaces trimmed. Hashes without a
    // following space do not count as a heading.
    static QRegularExpression const heading(QStringLiteral("^#{1,6}\\s+(.*?)\\s*$"));
    QRegularExpressionMatch const match = heading.match(line);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString UserGuide::folderPath()
{
    return QDir(exeDir()).filePath(QStringLiteral("docs"));
}

QString UserGuide::filePath()
{
    return QDir(folderPath()).filePath(QStringLiteral("user-guide.md"));
}

std::optional<QString> UserGuide::read(QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

QString UserGuide::section(QString const& markdown, QString const& heading)
{
    QStringList const lines = markdown.split(QLatin1Char('\n'));
    // Only an exact whole-line match counts, so other heading levels are not found.
    qsizetype const start = lines.indexOf(QStringLiteral("## ") + heading);
    if (start < 0)
        return QString();
    qsizetype end = start + 1;
    // Deeper headings stay inside the section.
    while (end < lines.size() && !lines[end].startsWith(QLatin1String("## ")))
        ++end;
    return lines.mid(start, end - start).join(QLatin1Char('\n'));
}

QString UserGuide::headingForAnchor(QString const& markdown, QString const& anchor)
{
    for (QString const& line : markdown.split(QLatin1Char('\n'))) {
        QString const heading = headingText(line);
        if (!heading.isEmpty() && anchorOf(heading) == anchor)
            return heading;
    }
    return QString();
}

QString UserGuide::anchorOf(QString const& heading)
{
    QString anchor;
    // "When a combo triggers!" becomes "when-a-combo-triggers": punctuation and tabs are dropped.
    for (QChar const c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            anchor += c;
        else if (c == QLatin1Char(' '))
            anchor += QLatin1Char('-');
    }
    return anchor;
}

QString UserGuide::variablesHeading()
{
    return QStringLiteral("Variables and markers");
}
