#include "engine/ShortcutSnippetFragment.h"
#include "engine/SnippetPlayback.h"

ShortcutSnippetFragment::ShortcutSnippetFragment(SpShortcut shortcut)
    : shortcut_(std::move(shortcut))
{
}

QString ShortcutSnippetFragment::toString() const
{
    return QStringLiteral("Shortcut fragment : %1").arg(shortcut_ ? shortcut_->toString() : QStringLiteral("null"));
}

void ShortcutSnippetFragment::render() const
{
    if (shortcut_)
        renderShortcut(shortcut_);
}
