/*
 * Keeps a set of SHA-256 digests of the powershell variables the user allowed, backed by a JSON
 * string list beside the combo list. The methods that read or add digests first run
 * loadIfNeeded(), which reloads only when the file path has changed, so the set follows a change
 * of the combo list folder. adoptScriptsOfListInUse() fills the set without writing it, and
 * keepAdoptedScripts() writes it later. Writes go through keepAllowedScripts(), which clears the
 * unsaved flag only after a successful save.
 */
#include "engine/ScriptConfirmations.h"
#include "data/ComboList.h"
#include "data/DataPaths.h"
#include "engine/VariableSyntax.h"
#include "tolvu/DebugLog.h"
#include "tolvu/StringListFile.h"
#include <QCryptographicHash>
#include <QFileInfo>
#include <algorithm>

namespace {

QString digestOf(QString const& script)
{
    return QString::fromLatin1(QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

QStringList ScriptConfirmations::scriptsIn(QString const& snippet)
{
    QStringList scripts = variablesIn(snippet);
    // Only variables whose text starts with "powershell:" are kept, the prefix that
    // parseVariable's expression requires.
    scripts.removeIf([](QString const& variable) { return !variable.startsWith(QLatin1String("powershell:")); });
    return scripts;
}

QString ScriptConfirmations::filePath()
{
    return comboListFolderPath() + QStringLiteral("/confirmedScripts.json");
}

void ScriptConfirmations::loadIfNeeded()
{
    QString const path = filePath();
    if (path == loadedPath_)
        return;
    loadedPath_ = path;
    digests_.clear();
    adoptionUnsaved_ = false;
    fileExisted_ = QFileInfo::exists(path);
    QStringList digests;
    QString error;
    // A read failure is only logged, and fileExisted_ stays true, so adoptScriptsOfListInUse()
    // does not treat the list as new.
    if (fileExisted_ && !tolvu::loadStringListFromJsonFile(path, digests, &error))
        debugLog().addWarning(QStringLiteral("The list of allowed scripts could not be read (%1); scripts of combos "
                                             "from elsewhere run once their combos are saved again.")
                                  .arg(error));
    digests_ = QSet<QString>(digests.cbegin(), digests.cend());
}

void ScriptConfirmations::keepAllowedScripts()
{
    if (!save())
        return;
    adoptionUnsaved_ = false;
    fileExisted_ = true;
}

bool ScriptConfirmations::save() const
{
    QStringList digests(digests_.cbegin(), digests_.cend());
    digests.sort();
    QString error;
    if (tolvu::saveStringListToJsonFile(digests, loadedPath_, &error))
        return true;
    debugLog().addError(QStringLiteral("The list of allowed scripts could not be saved: %1").arg(error));
    return false;
}

bool ScriptConfirmations::isAllowed(QString const& script)
{
    loadIfNeeded();
    return digests_.contains(digestOf(script));
}

bool ScriptConfirmations::allowsEveryScriptOf(QString const& snippet)
{
    QStringList const scripts = scriptsIn(snippet);
    return std::all_of(scripts.cbegin(), scripts.cend(), [this](QString const& script) { return isAllowed(script); });
}

void ScriptConfirmations::allowScriptsOf(QString const& snippet)
{
    loadIfNeeded();
    qsizetype const before = digests_.size();
    for (QString const& script : scriptsIn(snippet))
        digests_.insert(digestOf(script));
    // Saves when a new digest was added, or when adopted digests are still unwritten; either case
    // leaves the file behind the set.
    if (digests_.size() != before || adoptionUnsaved_)
        keepAllowedScripts();
}

void ScriptConfirmations::adoptScriptsOfListInUse(ComboList const& list)
{
    loadIfNeeded();
    if (fileExisted_)
        return;
    for (SpCombo const& combo : list)
        if (combo)
            for (QString const& script : scriptsIn(combo->snippet()))
                digests_.insert(digestOf(script));
    adoptionUnsaved_ = true;
}

void ScriptConfirmations::keepAdoptedScripts()
{
    if (adoptionUnsaved_)
        keepAllowedScripts();
}
