#ifndef VARNEL_ENGINE_SCRIPTCONFIRMATIONS_H
#define VARNEL_ENGINE_SCRIPTCONFIRMATIONS_H

#include "tolvu/Singleton.h"
#include <QSet>
#include <QString>
#include <QStringList>

class ComboList;

/// The scripts (#{powershell:…} variables, by their exact text) that the user allowed to run. A
/// combo that came from elsewhere — an import, a change of the list file outside Varnel, a restored
/// backup — runs its script only once the user saved it in the combo dialog. The list is kept in
/// "confirmedScripts.json" beside the combo list file, as digests of the script texts, so the combo
/// list file itself stays as every version reads it. When that file does not exist yet (the first
/// start of a version that asks), the scripts of the list then in use are taken as allowed.
class ScriptConfirmations : public tolvu::Singleton<ScriptConfirmations> {
    friend class tolvu::Singleton<ScriptConfirmations>;

public:
    /// The "powershell:…" variables of `snippet`, as they are evaluated.
    static QStringList scriptsIn(QString const& snippet);
    /// Whether every script of `snippet` is allowed (true when it has none).
    bool allowsEveryScriptOf(QString const& snippet);
    bool isAllowed(QString const& script);
    /// Allows the scripts of `snippet` (the user saved its combo in the combo dialog).
    void allowScriptsOf(QString const& snippet);
    /// When no list of allowed scripts was kept yet, allows the scripts of `list`, the user's own. The
    /// file is written with the next change of the list (keepAdoptedScripts()), not during start-up.
    void adoptScriptsOfListInUse(ComboList const& list);
    /// Writes the scripts adopted at start-up, if not yet written: before anything from elsewhere can
    /// reach the list file, which a later start would otherwise adopt too.
    void keepAdoptedScripts();
    static QString filePath();

private:
    ScriptConfirmations() = default;
    void loadIfNeeded();
    void keepAllowedScripts();
    bool save() const;

    QString loadedPath_;
    bool fileExisted_ = false;
    bool adoptionUnsaved_ = false;
    QSet<QString> digests_;
};

#endif
