/*
 * Counts, splits and trims text by user-visible character, stepping two UTF-16 units over a high
 * surrogate followed by a low surrogate and one unit otherwise. A lone surrogate therefore counts
 * as one character.
 */
#include "tolvu/TextCharacters.h"

namespace tolvu {

namespace {

/// The UTF-16 units of the character of `text` that starts at `at`.
qsizetype characterSize(QStringView text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

int characterCount(QStringView text)
{
    int count = 0;
    // For example, "a😀" is three units but gives a count of 2.
    for (qsizetype i = 0; i < text.size(); i += characterSize(text, i))
        ++count;
    return count;
}

QStringList characters(QStringView text)
{
    QStringList result;
    for (qsizetype i = 0; i < text.size(); i += characterSize(text, i))
        result.append(text.mid(i, characterSize(text, i)).toString());
    return result;
}

void chopLastCharacter(QString& text)
{
    qsizetype const size = text.size();
    // A lone low surrogate at the end is removed on its own, as one unit.
    bool const pair = size >= 2 && text[size - 1].isLowSurrogate() && text[size - 2].isHighSurrogate();
    text.chop(pair ? 2 : 1);
}

} // namespace tolvu
