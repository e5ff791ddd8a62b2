#include "engine/TextSnippetFragment.h"
#include "engine/TextInsertion.h"

TextSnippetFragment::TextSnippetFragment(QString text)
    : text_(std::move(text))
{
}

QString TextSnippetFragment::toString() const
{
    return QStringLiteral("Text fragment: ") + text_;
}

void TextSnippetFragment::render() const
{
    pasteText(text_);
}
