#ifndef VARNEL_ENGINE_SNIPPETFRAGMENT_H
#define VARNEL_ENGINE_SNIPPETFRAGMENT_H

#include <QList>
#include <QString>
#include <memory>

class SnippetPlayer;

/// One piece of an evaluated snippet as it is played into the foreground application: text, a
/// pause, a key press or a keyboard shortcut.
class SnippetFragment {
public:
    enum EType { Text = 0, Delay = 1, Key = 2, Shortcut = 3 };

    SnippetFragment() = default;
    virtual ~SnippetFragment() = default;
    SnippetFragment(SnippetFragment const&) = delete;
    SnippetFragment& operator=(SnippetFragment const&) = delete;

    virtual EType type() const = 0;
    /// A one-line description for tests and developers; it may hold snippet text, so it is never logged.
    virtual QString toString() const = 0;
    /// Plays the fragment through the substitution that owns the playback.
    virtual void render(SnippetPlayer& player) const = 0;
};

using SpSnippetFragment = std::shared_ptr<SnippetFragment>;
using SnippetFragmentList = QList<SpSnippetFragment>;

#endif
