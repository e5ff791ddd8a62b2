#ifndef VARNEL_ENGINE_CLIPBOARDMANAGER_H
#define VARNEL_ENGINE_CLIPBOARDMANAGER_H

#include "tolvu/Singleton.h"
#include <QString>
#include <memory>

class QClipboard;
class QTimer;

/// How long the clipboard keeps pasted text before the user's own content comes back.
constexpr int kClipboardRestoreDelayMs = 1000;

/// Reads and writes the clipboard for the engine, and keeps the user's clipboard content aside
/// while a paste borrows the clipboard. The application has one manager at a time, of the kind the
/// preferences ask for: the default one saves every format byte for byte through the platform's
/// raw clipboard, the legacy one what Qt's MIME data can carry. resetForTesting() drops the manager
/// with its backup and pending restore.
class ClipboardManager : public tolvu::Singleton<ClipboardManager> {
public:
    enum EType { Default = 0, Legacy = 1 };
    /// Whether clipboard managers and the system's clipboard history may record the content.
    enum class History { Recorded, Excluded };

    ClipboardManager();
    virtual ~ClipboardManager();
    ClipboardManager(ClipboardManager const&) = delete;
    ClipboardManager& operator=(ClipboardManager const&) = delete;

    /// The current manager, replaced first when the preferences ask for the other kind.
    static ClipboardManager& instance();
    /// Makes the current manager one of `type`; a replaced manager takes its backup with it.
    static void setType(EType type);

    virtual EType type() const = 0;
    /// Saves the clipboard content, replacing any previous backup.
    virtual void backupClipboard() = 0;
    /// Puts the backup back on the clipboard and forgets it; nothing without a backup.
    virtual void restoreClipboard() = 0;
    virtual bool hasBackup() const = 0;
    /// False when the clipboard no longer holds the text put there last (the user copied something
    /// since); true when it does or when that cannot be told.
    virtual bool holdsTextPutThere() { return true; }
    virtual QString text() = 0;
    virtual bool setText(QString const& text, History history = History::Recorded) = 0;
    virtual QString html() = 0;
    /// Puts rich text on the clipboard, with its plain text beside it.
    virtual bool setHtml(QString const& html);

    /// Restores the backup a moment after the last paste: every call starts the wait again.
    void scheduleRestore();
    /// True between a paste and the restore that follows it: the backup then still holds the
    /// user's content, and must not be replaced by what the program itself pasted.
    bool isRestorePending() const;
    /// Stops a pending restore without restoring, so that it cannot fire in the middle of a
    /// substitution; returns whether one was pending. The substitution schedules it again.
    bool holdPendingRestore();
    /// Restores at once a backup still waiting for its delayed restore, so that the user's content
    /// is back before the program ends; the delayed restore is then cancelled.
    void restorePendingBackupNow();
    /// The same for the current manager, when there is one; the exit sequence calls it while the
    /// application object and the platform are still there.
    static void restorePendingBackupOfCurrentManager();
    /// The exit sequence's clipboard step: puts back a backup still pending, then lets the back end
    /// keep what this program owns on the clipboard after the exit (when no clipboard manager
    /// takes it over, the content would go with the program).
    static void leaveClipboardAtExit();

protected:
    /// Qt's clipboard, or null when the program runs without a GUI application object.
    static QClipboard* applicationClipboard();

private:
    std::unique_ptr<QTimer> restoreTimer_;
};

#endif
