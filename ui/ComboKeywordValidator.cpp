/*
 * Filters keyword text code point by code point. The input is walked one character at a time, with
 * a surrogate pair counted as one character, and each character is kept only when it is printable
 * and not white space. validate only asks whether anything would be dropped, and fixup keeps what
 * remains.
 */
#include "ui/ComboKeywordValidator.h"

namespace {

bool isAllowed(char32_t codePoint)
{
    return !QChar::isSpace(codePoint) && QChar::isPrint(codePoint);
}

/// The length in UTF-16 units of the character at `index`: 2 for a complete surrogate pair.
int characterLength(QString const& text, qsizetype index)
{
    // For "a" followed by an emoji, index 1 gives 2. A high surrogate at the end, or one followed
    // by anything other than a low surrogate, gives 1.
    bool const pair
        = text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
    return pair ? 2 : 1;
}

} // namespace

ComboKeywordValidator::ComboKeywordValidator(QObject* parent)
    : QValidator(parent)
{
}

QString ComboKeywordValidator::allowedPart(QString const& input, bool* removed)
{
    QString result;
    result.reserve(input.size());
    bool anyRemoved = false;
    for (qsizetype i = 0; i < input.size();) {
        int const length = characterLength(input, i);
        // A lone surrogate reads as itself, which is not printable.
        char32_t const codePoint
            = length == 2 ? QChar::surrogateToUcs4(input.at(i), input.at(i + 1)) : char32_t(input.at(i).unicode());
        if (isAllowed(codePoint))
            result.append(input.mid(i, length));
        else
            anyRemoved = true;
        i += length;
    }
    if (removed)
        *removed = anyRemoved;
    return result;
}

QValidator::State ComboKeywordValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos)
    bool removed = false;
    // `input` is never edited here. Returning Invalid makes a QLineEdit refuse the edit that
    // brought in the character: "a b" is Invalid, and fixup would turn it into "ab".
    allowedPart(input, &removed);
    return removed ? Invalid : Acceptable;
}

void ComboKeywordValidator::fixup(QString& input) const
{
    input = allowedPart(input, nullptr);
}
