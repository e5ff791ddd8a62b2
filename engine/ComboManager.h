#ifndef VARNEL_ENGINE_COMBOMANAGER_H
#define VARNEL_ENGINE_COMBOMANAGER_H

#include "data/ComboList.h"
#include "engine/ComboListFileWatcher.h"
#include "engine/KeywordIndex.h"
#include "tolvu/RandomNumberGenerator.h"
#include "tolvu/Singleton.h"
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

/// The heart of the substitution engine: owns the application's combo list, keeps the text typed
/// since the last word break, and after each typed character (or the substitution shortcut) runs
/// the substitution of a combo whose keyword was just completed.
/// The first instance() loads the combo list file and connects to the input manager; after
/// resetForTesting() the next one loads the file again.
class ComboManager : public QObject, public tolvu::Singleton<ComboManager> {
    Q_OBJECT
    friend class tolvu::Singleton<ComboManager>;

public:
    /// How long an outside change of the combo list file that does not parse yet is waited for after
    /// its last write: a sync tool or an editor may pause halfway through writing it.
    static constexpr int kIncompleteChangeWaitMs = 3000;

    ~ComboManager() override;

    ComboList& comboListRef() { return comboList_; }
    static QString comboListFilePath();
    /// Saves the combo list file (after the automatic backup); emits comboListWasSaved on success.
    bool saveComboListToFile(QString* errorMessage = nullptr);
    /// Replaces the whole combo list, groups included, with the combo list file at `filePath` (an
    /// automatic or a manual backup) and saves it. The list in use is kept as a backup first. A file
    /// that cannot be read, or a save that fails, leaves the list as it was, in memory and on disk.
    bool restoreBackup(QString const& filePath, QString* errorMessage = nullptr);
    /// Notices outside changes of the combo list file; editing windows hold it while they are open.
    ComboListFileWatcher& fileWatcher() { return fileWatcher_; }

    /// (Re)loads the notification sound as the preferences say.
    void loadSoundFromPreferences();
    void playSound() const;

    bool checkAndPerformComboSubstitution();
    bool checkAndPerformEmojiSubstitution();
    /// Erases `eraseCount` characters (not for the picker) and inserts plain text.
    void insertText(int eraseCount, QString const& text, bool fromPicker);
    /// Tells the user, beside the tray, why a combo was not expanded.
    void reportSubstitutionProblem(QString const& message);
    /// The text typed since the last word break.
    QString currentText() const { return currentText_; }
    /// Why the combo list could not be loaded at start-up, empty when it was loaded or absent. The
    /// start-up shows it to the user (the engine shows no windows).
    QString loadErrorMessage() const { return loadErrorMessage_; }
    /// The person cancelled the start-up load of a long list: the list is empty and must not be
    /// saved, so the start-up quits.
    bool loadWasCancelled() const { return loadCancelled_; }

signals:
    void comboListWasLoaded();
    void comboListWasSaved();
    void backupWasRestored();
    /// The combo list file changed on disk and the list was loaded from it again.
    void comboListWasReloaded();
    /// A combo was not expanded for a reason the user must learn at once (a script failed, or
    /// came from elsewhere and was not allowed yet): `message` says which and why.
    void substitutionProblem(QString const& message);

public slots:
    void onComboBreakerTyped();
    void onCharacterTyped(QString const& character);
    void onBackspaceTyped();
    void onSubstitutionTriggerShortcut();

private:
    /// A key event that arrived while a substitution was running, kept to be handled after it.
    struct HeldInput {
        enum class Kind { ComboBreaker, Character, Backspace, SubstitutionShortcut };
        Kind kind;
        QString character; ///< one character: a UTF-16 unit or a surrogate pair
    };

    ComboManager();
    /// Handles `input` now, or after the running substitution and the input held before it.
    void receive(HeldInput const& input);
    void handle(HeldInput const& input, bool mayTrigger);
    void handleHeldInput();
    void appendCharacter(QString const& character, bool mayTrigger);
    void triggerShortcut(bool mayTrigger);
    void connectToInputManager();
    void loadComboListAtStartUp();
    void keepBackupBeforeRestore();
    void watchComboListFile();
    void keepKeywordIndexUpToDate();
    void reloadComboListChangedOnDisk(QString const& path);
    /// Loads the changed file into the list in use; false, changing nothing, when it does not parse.
    bool reloadComboList(QString const& path);
    void waitForIncompleteChange();
    void onIncompleteChangeWaitOver();
    /// Before a save, while an outside change is waited for: that version goes aside, so that the save
    /// keeps both. False (with the reason) when it could not, and the save must not go on.
    bool keepIncompleteChangeBeforeSave(QString* errorMessage);
    /// A changed file that cannot be read goes aside, and the list in use takes its place.
    void setUnreadableChangedFileAside(QString const& path);
    /// Saves without the automatic backup and announces it; used when a backup was just kept.
    bool saveComboListWithoutBackup(QString* errorMessage);
    void checkAndPerformSubstitution();
    SpCombo chooseMatchingCombo() const;

    QString currentText_;
    QString loadErrorMessage_;
    bool loadCancelled_ = false;
    QList<HeldInput> heldInput_;
    bool handlingHeldInput_ = false;
    ComboList comboList_;
    ComboListFileWatcher fileWatcher_;
    QTimer incompleteChangeTimer_;
    mutable KeywordIndex keywordIndex_;
    QByteArray sound_;
    mutable tolvu::RandomNumberGenerator randomGenerator_;
};

#endif
