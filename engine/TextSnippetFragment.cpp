/*
 * Holds one piece of literal snippet text: render hands it unchanged to the player's insertText,
 * and toString labels it for logs.
 */
#include "engine/TextSnippetFragment.h"
#include "engine/SnippetPlayer.h"

TextSnippetFragment::TextSnippetFragment(QString text)
    : text_(std::move(text))
{
}

QString TextSnippetFragment::toString() const
{
    return QStringLiteral("Text fragment: ") + text_;
}

void TextSnippetFragment::render(SnippetPlayer& player) const
{
    player.insertText(text_);
}
