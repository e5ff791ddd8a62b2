#include "engine/SnippetMarkers.h"
#include <QRegularExpression>
#include <algorithm>

namespace {

QRegularExpression const& markerExpression()
{
    // Each alternative stops at the first closing brace, so text after a marker is never taken
    // into it. Only the cursor marker ignores case, as it always has.
    static QRegularExpression const expression(QStringLiteral("#\\{delay:(?<delay>\\d+)\\}"
                                                              "|#\\{key:(?<key>\\w+)(?::(?<count>\\d+))?\\}"
                                                              "|#\\{shortcut:(?<shortcut>[^}]+)\\}"
                                                              "|(?<cursor>#\\{(?i:cursor)\\})"));
    return expression;
}

SnippetToken markerToken(QRegularExpressionMatch const& match)
{
    SnippetToken token;
    token.text = match.captured(0);
    if (match.hasCaptured(QStringLiteral("delay"))) {
        token.kind = SnippetToken::Kind::Delay;
        token.argument = match.captured(QStringLiteral("delay"));
    } else if (match.hasCaptured(QStringLiteral("key"))) {
        token.kind = SnippetToken::Kind::Key;
        token.argument = match.captured(QStringLiteral("key"));
        token.count = match.captured(QStringLiteral("count"));
    } else if (match.hasCaptured(QStringLiteral("shortcut"))) {
        token.kind = SnippetToken::Kind::Shortcut;
        token.argument = match.captured(QStringLiteral("shortcut"));
    } else {
        token.kind = SnippetToken::Kind::Cursor;
    }
    return token;
}

void appendText(QList<SnippetToken>& tokens, QStringView text)
{
    if (text.isEmpty())
        return;
    if (!tokens.isEmpty() && tokens.last().kind == SnippetToken::Kind::Text)
        tokens.last().text += text;
    else
        tokens.append(SnippetToken { SnippetToken::Kind::Text, text.toString(), {}, {} });
}

} // namespace

QList<SnippetToken> tokenizeSnippet(QString const& text)
{
    QList<SnippetToken> tokens;
    qsizetype position = 0;
    for (QRegularExpressionMatchIterator it = markerExpression().globalMatch(text); it.hasNext();) {
        QRegularExpressionMatch const match = it.next();
        appendText(tokens, QStringView(text).mid(position, match.capturedStart() - position));
        tokens.append(markerToken(match));
        position = match.capturedEnd();
    }
    appendText(tokens, QStringView(text).mid(position));
    return tokens;
}

int takeCursorMarkers(QString& text)
{
    static QString const marker = QStringLiteral("#{cursor}");
    QList<SnippetToken> const tokens = tokenizeSnippet(text);
    // The marker as documented places the cursor; once there is one, every spelling of it goes.
    bool const hasCursor = std::any_of(tokens.cbegin(), tokens.cend(),
        [](SnippetToken const& token) { return token.kind == SnippetToken::Kind::Cursor && token.text == marker; });
    if (!hasCursor)
        return 0;
    QString withoutCursors;
    QString visibleAfterLastCursor;
    for (SnippetToken const& token : tokens) {
        if (token.kind == SnippetToken::Kind::Cursor) {
            if (token.text == marker)
                visibleAfterLastCursor.clear();
            continue;
        }
        withoutCursors += token.text;
        // Markers type no characters, so the cursor does not have to cross them.
        if (token.kind == SnippetToken::Kind::Text)
            visibleAfterLastCursor += token.text;
    }
    text = withoutCursors;
    return visibleCharacterCount(visibleAfterLastCursor);
}

int visibleCharacterCount(QString const& text)
{
    constexpr char32_t zeroWidthJoiner = 0x200D;
    constexpr char32_t firstSkinTone = 0x1F3FB;
    constexpr char32_t lastSkinTone = 0x1F3FF;
    QList<uint> const codePoints = text.toUcs4();
    int count = int(codePoints.size());
    for (uint const codePoint : codePoints) {
        if (codePoint == zeroWidthJoiner)
            count -= 2;
        else if (codePoint >= firstSkinTone && codePoint <= lastSkinTone)
            count -= 1;
    }
    return qMax(0, count);
}
