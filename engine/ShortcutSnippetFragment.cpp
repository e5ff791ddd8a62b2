/*
 * Wraps a shared shortcut and plays it through SnippetPlayer::pressShortcut(); a null shortcut
 * prints as "null" and plays nothing.
 */
#include "engine/ShortcutSnippetFragment.h"
#include "engine/SnippetPlayer.h"

ShortcutSnippetFragment::ShortcutSnippetFragment(SpShortcut shortcut)
    : shortcut_(std::move(shortcut))
{
}

QString ShortcutSnippetFragment::toString() const
{
    return QStringLiteral("Shortcut fragment : %1").arg(shortcut_ ? shortcut_->toString() : QStringLiteral("null"));
}

void ShortcutSnippetFragment::render(SnippetPlayer& player) const
{
    if (shortcut_)
        player.pressShortcut(*shortcut_);
}
