/*
 * Follows typed input, keeps the text typed since the last combo breaker, and replaces that text
 * when it ends with a combo keyword or an emoji shortcode. It also loads, saves, reloads and
 * restores the combo list file. Keys arrive through queued slots into receive(), which holds them
 * while a Substitution runs and replays them in order afterwards. The file watcher reports outside
 * changes, which are reloaded at once or, while they cannot be parsed, waited on with a timer and
 * then moved aside. Every save first calls keepIncompleteChangeBeforeSave(), so a half-written
 * outside version is kept aside rather than overwritten.
 */
#include "engine/ComboManager.h"
#include "data/BackupManager.h"
#include "data/ComboLastUse.h"
#include "data/ComboListFile.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboSubstitution.h"
#include "engine/EmojiList.h"
#include "engine/ForegroundApplication.h"
#include "engine/InputManager.h"
#include "engine/ScriptConfirmations.h"
#include "engine/SnippetVariables.h"
#include "engine/Substitution.h"
#include "engine/SubstitutionSettings.h"
#include "platform/Platform.h"
#include "resources/ResourcePaths.h"
#include "tolvu/DebugLog.h"
#include "tolvu/TextCharacters.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

bool isUsableSoundFile(QString const& path)
{
    // Checked before use, so that loadSoundFromPreferences() can turn off a custom sound whose
    // file is missing or unreadable.
    QFileInfo const info(path);
    return info.exists() && info.isFile() && info.isReadable();
}

QByteArray readWholeFile(QString const& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, which playSound() treats as no sound at
    // all.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The text between the last left delimiter and the right delimiter that ends `text`, or a null
/// string when `text` does not end that way.
QString shortcodeAtEnd(QString const& text, QString const& left, QString const& right)
{
    // Example: with ":" as both delimiters, "hi :smile:" gives beforeRight "hi :smile".
    // lastIndexOf finds the ":" at index 3, and the result is "smile".
    if (!text.endsWith(right))
        return QString();
    QString const beforeRight = text.chopped(right.size());
    qsizetype const leftIndex = beforeRight.lastIndexOf(left);
    if (leftIndex < 0)
        return QString();
    return beforeRight.mid(leftIndex + left.size());
}

} // namespace

ComboManager::ComboManager()
    : randomGenerator_(0, 0x7FFFFFFF)
{
    // Searches the whole list linearly and returns every combo whose keyword is exactly the one
    // asked for. The lambda captures this, so the lookup is reset to null in the destructor.
    setComboVariableLookup([this](QString const& keyword) {
        QList<SpCombo> found;
        for (SpCombo const& combo : comboList_)
            if (combo->keyword() == keyword)
                found.append(combo);
        return found;
    });
    // Keys typed while a long list loads are not watched at all: matched afterwards, they would
    // erase text the user typed since.
    BackupManager::instance(); // follows the backup folder from now on
    // Loaded before watchComboListFile(), so that watch() records the file just loaded as the
    // program's own state.
    loadComboListAtStartUp();
    watchComboListFile();
    keepKeywordIndexUpToDate();
    connectToInputManager();
    connect(&PreferencesManager::instance(), &PreferencesManager::varnelEnabledChanged, this, [](bool enabled) {
        // Turning the engine off cancels a substitution in progress. Turning it on does nothing
        // here.
        if (!enabled)
            Substitution::cancelRunning();
    });
    loadSoundFromPreferences();
}

ComboManager::~ComboManager()
{
    setComboVariableLookup(nullptr);
}

void ComboManager::keepKeywordIndexUpToDate()
{
    // Indexing a long list takes a while: done when the program is idle after a change, it does
    // not hold up the key the user types next.
    auto* indexing = new QTimer(this);
    // A zero-interval single shot: start() on an active timer restarts it, so a burst of model
    // signals within one event-loop pass gives one rebuild.
    indexing->setSingleShot(true);
    indexing->setInterval(0);
    connect(indexing, &QTimer::timeout, this, [this] { keywordIndex_.rebuildIfOutOfDate(comboList_); });
    auto const schedule = [indexing] { indexing->start(); };
    connect(&comboList_, &QAbstractItemModel::modelReset, indexing, schedule);
    connect(&comboList_, &QAbstractItemModel::rowsInserted, indexing, schedule);
    connect(&comboList_, &QAbstractItemModel::rowsRemoved, indexing, schedule);
    connect(&comboList_, &QAbstractItemModel::rowsMoved, indexing, schedule);
    connect(&comboList_, &QAbstractItemModel::layoutChanged, indexing, schedule);
    connect(&comboList_, &QAbstractItemModel::dataChanged, indexing, schedule);
    // Started once by hand, because the list loaded at start-up sent its model signals before
    // these connections existed.
    indexing->start();
}

void ComboManager::connectToInputManager()
{
    InputManager& input = InputManager::instance();
    // Queued connections, so every key is handled from the event loop through receive(), in the
    // order the signals were sent.
    connect(&input, &InputManager::comboBreakerTyped, this, &ComboManager::onComboBreakerTyped, Qt::QueuedConnection);
    connect(&input, &InputManager::characterTyped, this, &ComboManager::onCharacterTyped, Qt::QueuedConnection);
    connect(&input, &InputManager::backspaceTyped, this, &ComboManager::onBackspaceTyped, Qt::QueuedConnection);
    connect(&input, &InputManager::substitutionShortcutTriggered, this, &ComboManager::onSubstitutionTriggerShortcut,
        Qt::QueuedConnection);
}

void ComboManager::loadComboListAtStartUp()
{
    // The save callback gives the loader this manager's own save, with its outside-change checks
    // and its comboListWasSaved signal.
    ComboListFile::StartUpResult const result = ComboListFile::loadAtStartUp(
        comboList_, comboListFilePath(), [this](QString* errorMessage) { return saveComboListToFile(errorMessage); });
    switch (result.outcome) {
    case ComboListFile::StartUpOutcome::Loaded:
        // Only a list read from a file gets last-use times and announces comboListWasLoaded. With
        // no file, only the scripts are adopted.
        loadComboLastUseDateTimes(comboList_);
        ScriptConfirmations::instance().adoptScriptsOfListInUse(comboList_);
        emit comboListWasLoaded();
        break;
    case ComboListFile::StartUpOutcome::NoFile:
        ScriptConfirmations::instance().adoptScriptsOfListInUse(comboList_);
        break;
    // Failed and Cancelled adopt no scripts. They only record the outcome in loadErrorMessage_ or
    // loadCancelled_.
    case ComboListFile::StartUpOutcome::Failed: loadErrorMessage_ = result.errorMessage; break;
    case ComboListFile::StartUpOutcome::Cancelled: loadCancelled_ = true; break;
    }
}

QString ComboManager::comboListFilePath()
{
    return ::comboListFilePath();
}

bool ComboManager::saveComboListToFile(QString* errorMessage)
{
    if (!keepIncompleteChangeBeforeSave(errorMessage))
        return false;
    // Only a warning: the save goes ahead and replaces the outside version.
    if (fileWatcher_.fileChangedOutside() && QFileInfo::exists(comboListFilePath()))
        debugLog().addWarning(QStringLiteral("The combo list file changed outside Varnel while it was being edited "
                                             "here; Varnel's version replaces it (with automatic backups on, the "
                                             "other version is in the backups)."));
    if (!ComboListFile::save(comboList_, comboListFilePath(), errorMessage))
        return false;
    // Connected to rememberFileState(), so the file just written becomes the known state and is
    // never announced as an outside change.
    emit comboListWasSaved();
    return true;
}

bool ComboManager::saveComboListWithoutBackup(QString* errorMessage)
{
    if (!keepIncompleteChangeBeforeSave(errorMessage))
        return false;
    // Unlike saveComboListToFile(), this goes straight to the list's own save rather than through
    // ComboListFile::save().
    if (!comboList_.save(comboListFilePath(), true, errorMessage))
        return false;
    emit comboListWasSaved();
    return true;
}

bool ComboManager::restoreBackup(QString const& filePath, QString* errorMessage)
{
    // Read aside first: a file that cannot be read, or one from a newer version, changes nothing.
    ComboList restored;
    // The backup is read into a separate list, so a failure leaves comboList_ and the file
    // untouched.
    if (!restored.load(filePath, nullptr, errorMessage)) {
        debugLog().addError(QStringLiteral("Could not read the backup file %1; the combo list is unchanged.")
                                .arg(QDir::toNativeSeparators(filePath)));
        return false;
    }
    restored.ensureCorrectGrouping(nullptr);
    // Taken from the file on disk before the list in memory changes, so the list in use is what
    // gets kept.
    keepBackupBeforeRestore();
    // A copy of the list in use, put back if saving the restored list fails.
    ComboList const previous(comboList_);
    comboList_.replaceContent(restored);
    // Emitted again after a failed save, so listeners follow both replacements and end on the list
    // put back.
    emit backupWasRestored();
    if (saveComboListWithoutBackup(errorMessage)) {
        debugLog().addInfo(QStringLiteral("Restored the combo list from %1").arg(QDir::toNativeSeparators(filePath)));
        return true;
    }
    comboList_.replaceContent(previous);
    emit backupWasRestored();
    debugLog().addError(QStringLiteral("Could not save the restored combo list; the combo list is unchanged."));
    return false;
}

void ComboManager::watchComboListFile()
{
    fileWatcher_.watch(comboListFilePath());
    // Every save records the file it left behind, so the watcher never reports the program's own
    // writes.
    connect(this, &ComboManager::comboListWasSaved, &fileWatcher_, &ComboListFileWatcher::rememberFileState);
    connect(&PreferencesManager::instance(), &PreferencesManager::comboListFolderPathChanged, this,
        [this] { fileWatcher_.watch(comboListFilePath()); });
    // The same signal also keeps the adopted scripts, through the connection below.
    connect(&fileWatcher_, &ComboListFileWatcher::changedOnDisk, this, &ComboManager::reloadComboListChangedOnDisk);
    incompleteChangeTimer_.setSingleShot(true);
    incompleteChangeTimer_.setInterval(kIncompleteChangeWaitMs);
    connect(&incompleteChangeTimer_, &QTimer::timeout, this, &ComboManager::onIncompleteChangeWaitOver);
    // The scripts allowed at the first start are written before the list can take in combos from elsewhere.
    auto const keepAdoptedScripts = [] { ScriptConfirmations::instance().keepAdoptedScripts(); };
    connect(this, &ComboManager::comboListWasSaved, this, keepAdoptedScripts);
    connect(&fileWatcher_, &ComboListFileWatcher::changedOnDisk, this, keepAdoptedScripts);
    connect(this, &ComboManager::backupWasRestored, this, keepAdoptedScripts);
}

void ComboManager::reloadComboListChangedOnDisk(QString const& path)
{
    // The removal is recorded as the known state so it is not announced again, and any wait for an
    // incomplete change ends.
    if (!QFileInfo::exists(path)) {
        debugLog().addWarning(QStringLiteral("The combo list file was removed outside Varnel; the combo list in use is "
                                             "kept and saved with the next change."));
        fileWatcher_.rememberFileState();
        incompleteChangeTimer_.stop();
        return;
    }
    // A successful reload ends any wait. A failed one starts the wait, or restarts it when it is
    // already running.
    if (reloadComboList(path))
        incompleteChangeTimer_.stop();
    else
        waitForIncompleteChange();
}

// A file that does not parse may still be being written: every further write is announced again and
// tried again, and only a file that stayed as it is for a while is taken as damaged.
void ComboManager::waitForIncompleteChange()
{
    if (!incompleteChangeTimer_.isActive())
        debugLog().addInfo(QStringLiteral("The combo list file was changed outside Varnel and cannot be read yet; "
                                          "Varnel waits for the change to be complete."));
    // Restarted on each failed announcement, so the wait ends kIncompleteChangeWaitMs after the
    // last write that could not be read.
    incompleteChangeTimer_.start();
}

void ComboManager::onIncompleteChangeWaitOver()
{
    QString const path = comboListFilePath();
    // A file that is gone or can now be read ends the wait quietly. Only a file still unreadable
    // after the wait is moved aside.
    if (!QFileInfo::exists(path) || reloadComboList(path))
        return;
    setUnreadableChangedFileAside(path);
}

bool ComboManager::keepIncompleteChangeBeforeSave(QString* errorMessage)
{
    // The timer runs only after a failed reload, so with no wait pending the save proceeds
    // untouched.
    if (!incompleteChangeTimer_.isActive())
        return true;
    incompleteChangeTimer_.stop();
    QString const path = comboListFilePath();
    if (!QFileInfo::exists(path))
        return true;
    // Moved aside so the save that follows cannot overwrite the other program's version. If it
    // cannot be moved, the save is refused.
    QString const movedTo = ComboListFile::moveUnreadableFileAside(path);
    if (movedTo.isEmpty()) {
        if (errorMessage)
            *errorMessage = tr("The combo list file is being changed by another program and could not be kept "
                               "aside, so it was not replaced: '%1'")
                                .arg(QDir::toNativeSeparators(path));
        return false;
    }
    debugLog().addWarning(QStringLiteral("The combo list file was being changed outside Varnel and could not be read "
                                         "yet when the list had to be saved: the other program's version is kept as "
                                         "%1, and the combo list in use is saved as %2.")
                              .arg(QDir::toNativeSeparators(movedTo), QDir::toNativeSeparators(path)));
    return true;
}

bool ComboManager::reloadComboList(QString const& path)
{
    ComboList reloaded;
    // The file is read into a separate list, so a failed parse leaves the list in use unchanged
    // and lets the caller wait.
    if (!reloaded.load(path, nullptr, nullptr))
        return false;
    reloaded.ensureCorrectGrouping(nullptr);
    // Last-use times live in their own file and in memory; a list from elsewhere does not carry them.
    for (SpCombo const& combo : reloaded) {
        // Matched by uuid. A combo that is also in the list in use keeps its last-use time, and a
        // combo new to the list has none.
        ComboList::const_iterator const known = comboList_.findByUuid(combo->uuid());
        if (known != comboList_.end())
            combo->setLastUseDateTime((*known)->lastUseDateTime());
    }
    comboList_.replaceContent(reloaded);
    // Recorded after the replacement, so the file just read becomes the known state and is not
    // announced again.
    fileWatcher_.rememberFileState();
    debugLog().addInfo(QStringLiteral("The combo list file was changed outside Varnel and has been loaded again "
                                      "(%1 combos).")
                           .arg(comboList_.size()));
    emit comboListWasReloaded();
    return true;
}

void ComboManager::setUnreadableChangedFileAside(QString const& path)
{
    QString const movedTo = ComboListFile::moveUnreadableFileAside(path);
    if (movedTo.isEmpty()) {
        debugLog().addError(QStringLiteral("The combo list file was changed outside Varnel and cannot be read, nor "
                                           "moved aside; the combo list in use is kept and the file is left as it is "
                                           "until the next change."));
        // Recorded so the same unreadable file is not announced again. A later write announces it
        // anew.
        fileWatcher_.rememberFileState();
        return;
    }
    debugLog().addError(QStringLiteral("The combo list file was changed outside Varnel and cannot be read; it was "
                                       "moved to %1 and the combo list in use was saved in its place.")
                            .arg(QDir::toNativeSeparators(movedTo)));
    // The wait timer has just fired and is no longer active, so keepIncompleteChangeBeforeSave()
    // lets this save through at once.
    if (!saveComboListWithoutBackup(nullptr))
        debugLog().addError(QStringLiteral("The combo list in use could not be saved."));
}

void ComboManager::keepBackupBeforeRestore()
{
    QString const path = comboListFilePath();
    // With no file on disk there is nothing to keep.
    if (!QFile::exists(path))
        return;
    // Whatever the AutoBackup preference says: a restore replaces every combo, and the backup
    // restored may not be the one the user meant.
    QString const backupPath = BackupManager::instance().backup(path);
    if (backupPath.isEmpty())
        debugLog().addWarning(
            QStringLiteral("The combo list in use could not be kept as a backup before the restore."));
    else
        debugLog().addInfo(QStringLiteral("The combo list in use before the restore was kept as %1")
                               .arg(QDir::toNativeSeparators(backupPath)));
}

void ComboManager::loadSoundFromPreferences()
{
    PreferencesManager& preferences = PreferencesManager::instance();
    sound_.clear();
    if (!preferences.playSoundOnCombo())
        return;
    // A custom sound that cannot be read turns the preference off, so the built-in sound is loaded
    // instead.
    if (preferences.useCustomSound() && !isUsableSoundFile(preferences.customSoundPath()))
        preferences.setUseCustomSound(false);
    // Read into memory once here. playSound() only hands over these bytes, and an empty array
    // plays nothing.
    sound_
        = readWholeFile(preferences.useCustomSound() ? preferences.customSoundPath() : resources::notificationSound());
}

void ComboManager::playSound() const
{
    if (!sound_.isEmpty())
        platform::thePlatform().playWavSound(sound_);
}

void ComboManager::onComboBreakerTyped()
{
    receive({ HeldInput::Kind::ComboBreaker, {} });
}

void ComboManager::onCharacterTyped(QString const& character)
{
    receive({ HeldInput::Kind::Character, character });
}

void ComboManager::onBackspaceTyped()
{
    receive({ HeldInput::Kind::Backspace, {} });
}

void ComboManager::onSubstitutionTriggerShortcut()
{
    receive({ HeldInput::Kind::SubstitutionShortcut, {} });
}

void ComboManager::receive(HeldInput const& input)
{
    // The queued slots also run inside the waits of a substitution; what the user typed then is
    // handled after it, in the order typed.
    if (Substitution::isRunning() || !heldInput_.isEmpty())
        heldInput_.append(input);
    else
        handle(input, true);
}

void ComboManager::handle(HeldInput const& input, bool mayTrigger)
{
    switch (input.kind) {
    // A combo breaker empties the buffer, so a keyword only matches when it was typed without a
    // breaker inside it.
    case HeldInput::Kind::ComboBreaker: currentText_.clear(); break;
    case HeldInput::Kind::Character: appendCharacter(input.character, mayTrigger); break;
    case HeldInput::Kind::Backspace: tolvu::chopLastCharacter(currentText_); break;
    case HeldInput::Kind::SubstitutionShortcut: triggerShortcut(mayTrigger); break;
    }
    // Held keys are replayed here unless the key just handled started a new substitution. In that
    // case they wait for the next call.
    if (!Substitution::isRunning())
        handleHeldInput();
}

void ComboManager::handleHeldInput()
{
    // handle() calls back into this method. The flag stops the nested call, so only the outer loop
    // takes held keys, in the order typed.
    if (handlingHeldInput_)
        return;
    handlingHeldInput_ = true;
    while (!heldInput_.isEmpty() && !Substitution::isRunning()) {
        HeldInput const input = heldInput_.takeFirst();
        // A keyword typed during a substitution only triggers while it is still what the user
        // typed last: with more keys after it in the application, erasing it would hit them.
        bool const mayTrigger = heldInput_.isEmpty();
        handle(input, mayTrigger);
    }
    handlingHeldInput_ = false;
}

void ComboManager::appendCharacter(QString const& character, bool mayTrigger)
{
    currentText_.append(character);
    PreferencesManager const& preferences = PreferencesManager::instance();
    // A held key that is not the last one, or any key while automatic substitution is off, only
    // extends the buffer.
    if (!mayTrigger || !preferences.useAutomaticSubstitution())
        return;
    // In space mode only a whitespace character leads to a check. Any other character just extends
    // the buffer.
    if (preferences.comboTriggersOnSpace() && !currentText_.back().isSpace())
        return;
    checkAndPerformSubstitution();
}

void ComboManager::triggerShortcut(bool mayTrigger)
{
    // The shortcut triggers only while automatic substitution is off. With it on, the shortcut
    // leaves the buffer as it is.
    if (mayTrigger && !PreferencesManager::instance().useAutomaticSubstitution())
        checkAndPerformSubstitution();
}

void ComboManager::checkAndPerformSubstitution()
{
    // Emoji shortcodes are tried only when no combo matched. A space-mode check with no match has
    // already cleared the buffer, so the emoji check then finds nothing.
    if (!checkAndPerformComboSubstitution())
        checkAndPerformEmojiSubstitution();
}

SpCombo ComboManager::chooseMatchingCombo() const
{
    QList<SpCombo> const candidates = keywordIndex_.matches(comboList_, currentText_);
    if (candidates.isEmpty())
        return nullptr;
    // Several combos with the same keyword are picked at random. With 3 candidates and get()
    // returning 7, 7 % 3 = 1 picks the second one.
    return candidates.size() == 1 ? candidates.first() : candidates.at(randomGenerator_.get() % candidates.size());
}

bool ComboManager::checkAndPerformComboSubstitution()
{
    bool const spaceMode = isSpaceMode();
    if (spaceMode) {
        if (currentText_.isEmpty() || !currentText_.back().isSpace())
            return false;
        // Example: the buffer "brb " becomes "brb" before the match, so the space itself is not
        // part of the keyword.
        currentText_.chop(1); // the space that asked for the check
    }
    SpCombo const combo = chooseMatchingCombo();
    if (!combo) {
        if (spaceMode)
            currentText_.clear(); // the space ended the word
        return false;
    }
    // The buffer is spent whatever happens next, also when the substitution throws.
    currentText_.clear();
    QString problem;
    // With the program's own window in front, nothing is substituted. The function still returns
    // true, so the emoji check is skipped too.
    bool const substituted = !isOwnWindowInForeground() && performComboSubstitution(*combo, false, &problem);
    if (!problem.isEmpty())
        reportSubstitutionProblem(problem);
    // Keys typed into an input dialog of the snippet reached the buffer meanwhile.
    currentText_.clear();
    if (substituted && PreferencesManager::instance().playSoundOnCombo())
        playSound();
    // True whenever a combo matched, even when the substitution was skipped or failed. Only a
    // substitution that happened plays the sound.
    return true;
}

bool ComboManager::checkAndPerformEmojiSubstitution()
{
    PreferencesManager const& preferences = PreferencesManager::instance();
    if (!preferences.emojiShortcodesEnabled())
        return false;
    QString const left = preferences.emojiLeftDelimiter();
    QString const right = preferences.emojiRightDelimiter();
    QString const shortcode = shortcodeAtEnd(currentText_, left, right);
    // A null shortcode means the delimiters are not there. An empty but non-null shortcode still
    // goes to find().
    SpEmoji const emoji = shortcode.isNull() ? nullptr : EmojiList::instance().find(shortcode);
    if (!emoji)
        return false;
    // The buffer is spent whatever happens next, also when the insertion throws.
    currentText_.clear();
    // The buffer is already cleared, so in an excluded application the shortcode is dropped and
    // not kept for a later key.
    if (isOwnWindowInForeground() || EmojiList::instance().isExcludedApplication(foregroundApplicationExeName()))
        return false;
    // The erase count covers both delimiters and the shortcode. For example, ":", "smile" and ":"
    // give 1 + 5 + 1 = 7, with each letter counted once.
    insertText(tolvu::characterCount(left) + tolvu::characterCount(shortcode) + tolvu::characterCount(right),
        emoji->value(), false);
    // Stamped only after the insertion, so an excluded or skipped emoji keeps its old last-use
    // time.
    emoji->setLastUseDateTime(QDateTime::currentDateTime());
    if (preferences.playSoundOnCombo())
        playSound();
    return true;
}

void ComboManager::reportSubstitutionProblem(QString const& message)
{
    emit substitutionProblem(message);
}

void ComboManager::insertText(int eraseCount, QString const& text, bool fromPicker)
{
    Substitution::Request request;
    // Text chosen in the picker was not typed, so nothing before it is erased.
    request.eraseCount = fromPicker ? 0 : eraseCount;
    request.text = EvaluatedSnippet::fromPlainText(text);
    Substitution(request).run();
}
