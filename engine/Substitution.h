#ifndef VARNEL_ENGINE_SUBSTITUTION_H
#define VARNEL_ENGINE_SUBSTITUTION_H

#include "engine/EvaluatedSnippet.h"
#include "engine/SnippetFragment.h"
#include "engine/SnippetPlayer.h"
#include "engine/SubstitutionSettings.h"
#include <QList>
#include <QString>

class ClipboardManager;

/// One substitution, from erasing the keyword to the last restored modifier. It reads the settings
/// and the foreground application once, releases the modifiers the user holds once at the start and
/// presses them again once at the end, plays the fragments in order and owns every wait between
/// them. While it runs nothing may start another one (isRunning()), and the clipboard restore of an
/// earlier paste is held back until it ends.
class Substitution : private SnippetPlayer {
public:
    struct Request {
        /// Characters before the cursor to erase first (the keyword, and its space in space mode).
        int eraseCount = 0;
        /// The evaluated snippet: its markers play where it was written as snippet.
        EvaluatedSnippet text;
        /// A space typed after the snippet (space mode keeping the final space).
        bool appendSpace = false;
        /// What the log calls the substitution in its warnings (the combo's keyword, say).
        QString name;
    };

    explicit Substitution(Request request);
    ~Substitution() override;
    Substitution(Substitution const&) = delete;
    Substitution& operator=(Substitution const&) = delete;

    static bool isRunning();
    /// Stops the running substitution at its next step, a pause included (the user paused Varnel
    /// or is quitting it). The modifiers and the clipboard are put back as after a normal end.
    static void cancelRunning();
    /// Cancels the running substitution and keeps any other from starting: the program is ending,
    /// and its waits no longer wait.
    static void cancelAllForExit();

    /// Plays the request into the foreground application. An exception of the synthesis leaves it
    /// after the modifiers are restored and the clipboard restore is scheduled again.
    void run();

private:
    class RunningScope;
    class Cancelled;

    void play();
    SnippetFragmentList fragmentsToPlay(int& leftMoves) const;
    static void throwIfCancelled();
    void finish();
    void insertText(QString const& text) override;
    void pressKey(quint16 virtualKey, int repeatCount) override;
    void pressShortcut(Shortcut const& shortcut) override;
    void pause(int milliseconds) override;
    void typeText(QString const& text);
    void pasteText(QString const& text);
    void synthesizePasteKeys();

    Request request_;
    SubstitutionSettings settings_;
    ClipboardManager* clipboard_ = nullptr;
    QList<quint16> releasedModifiers_;
    bool restoreWasPending_ = false;
    bool clipboardNeedsRestore_ = false;
};

#endif
