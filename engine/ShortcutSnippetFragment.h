#ifndef VARNEL_ENGINE_SHORTCUTSNIPPETFRAGMENT_H
#define VARNEL_ENGINE_SHORTCUTSNIPPETFRAGMENT_H

#include "data/Shortcut.h"
#include "engine/SnippetFragment.h"

/// A keyboard shortcut such as Ctrl+C, pressed with the user's own modifiers released.
class ShortcutSnippetFragment : public SnippetFragment {
public:
    explicit ShortcutSnippetFragment(SpShortcut shortcut);
    EType type() const override { return Shortcut; }
    QString toString() const override;
    void render(SnippetPlayer& player) const override;
    SpShortcut shortcut() const { return shortcut_; }

private:
    SpShortcut shortcut_;
};

#endif
