/*
 * Loads, saves and matches a list of wildcard process-name patterns kept in a JSON string-list
 * file. setPatterns keeps the raw patterns for saving and compiles each into a case-insensitive
 * regular expression, so every change must go through it for matches to see it.
 */
#include "engine/ApplicationPatternList.h"
#include "tolvu/DebugLog.h"
#include "tolvu/StringListFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>

ApplicationPatternList::ApplicationPatternList(QString filePath, Texts texts)
    : filePath_(std::move(filePath))
    , texts_(std::move(texts))
{
}

void ApplicationPatternList::load()
{
    QStringList loaded;
    QString errorMessage;
    if (tolvu::loadStringListFromJsonFile(filePath_, loaded, &errorMessage)) {
        setPatterns(loaded);
        return;
    }
    // A missing file only gets a new empty one, while a file that exists but failed to read is
    // logged and moved aside before save overwrites its path.
    if (QFile::exists(filePath_)) {
        debugLog().addError(QStringLiteral("%1(): %2").arg(texts_.loadFunctionName, errorMessage));
        keepBrokenFileAside();
    }
    setPatterns({});
    save();
}

void ApplicationPatternList::keepBrokenFileAside() const
{
    QString const asidePath = filePath_ + QStringLiteral(".broken");
    // rename fails when the target exists, so an earlier .broken copy is removed first and only
    // the latest broken file is kept.
    QFile::remove(asidePath);
    if (QFile::rename(filePath_, asidePath))
        debugLog().addWarning(
            QStringLiteral("The unreadable file was kept as '%1'.").arg(QDir::toNativeSeparators(asidePath)));
}

bool ApplicationPatternList::save() const
{
    QString errorMessage;
    if (tolvu::saveStringListToJsonFile(patterns_, filePath_, &errorMessage))
        return true;
    debugLog().addError(QStringLiteral("%1(): %2").arg(texts_.saveFunctionName, errorMessage));
    return false;
}

void ApplicationPatternList::setPatterns(QStringList const& patterns)
{
    patterns_ = patterns;
    expressions_.clear();
    for (QString const& pattern : patterns)
        expressions_.append(QRegularExpression(
            QRegularExpression::wildcardToRegularExpression(pattern), QRegularExpression::CaseInsensitiveOption));
}

bool ApplicationPatternList::matches(QString const& exeName) const
{
    for (QRegularExpression const& expression : expressions_)
        if (expression.match(exeName).hasMatch())
            return true;
    return false;
}
