#ifndef VARNEL_ENGINE_SNIPPETPLAYER_H
#define VARNEL_ENGINE_SNIPPETPLAYER_H

#include <QString>
#include <QtGlobal>

class Shortcut;

/// What a snippet fragment asks of the substitution that plays it. The substitution decides how
/// (pasted or typed text, pacing, modifiers), so a fragment only says what.
class SnippetPlayer {
public:
    virtual ~SnippetPlayer() = default;
    virtual void insertText(QString const& text) = 0;
    /// `repeatCount` presses of one key, paced by the keystroke delay.
    virtual void pressKey(quint16 virtualKey, int repeatCount) = 0;
    virtual void pressShortcut(Shortcut const& shortcut) = 0;
    virtual void pause(int milliseconds) = 0;
};

#endif
