#include "engine/SnippetMarkers.h"
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

QLatin1String const kMarkerStart("#{");
QLatin1String const kShortcutStart("#{shortcut:");

QRegularExpression const& markerExpression()
{
    // Matched against one candidate only, from its "#{" to the first closing brace after it: every
    // marker ends at that brace, so text after a marker is never taken into it. Only the cursor
    // marker ignores case, as it always has. Shortcut markers are recognised without it (below).
    static QRegularExpression const expression(QStringLiteral("#\\{delay:(?<delay>\\d+)\\}$"
                                                              "|#\\{key:(?<key>\\w+)(?::(?<count>\\d+))?\\}$"
                                                              "|(?<cursor>#\\{(?i:cursor)\\})$"));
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

/// The marker that `candidate` (from "#{" to the first closing brace after it) is, if any.
std::optional<SnippetToken> markerIn(QStringView candidate)
{
    if (candidate.startsWith(kShortcutStart)) {
        QStringView const argument = candidate.mid(kShortcutStart.size()).chopped(1);
        if (argument.isEmpty())
            return std::nullopt;
        return SnippetToken { SnippetToken::Kind::Shortcut, candidate.toString(), argument.toString(), {} };
    }
    QRegularExpressionMatch const match = markerExpression().match(
        candidate, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        return std::nullopt;
    return markerToken(match);
}

} // namespace

QList<SnippetToken> tokenizeSnippet(QString const& text)
{
    // One pass over the text: each "#{" is only compared with the text up to the next closing
    // brace, which is found once for all the candidates before it. A regular expression run from
    // every "#{" took time in the square of the length for snippets of many unclosed markers.
    QList<SnippetToken> tokens;
    qsizetype textStart = 0;
    qsizetype closingBrace = -1;
    for (qsizetype start = text.indexOf(kMarkerStart); start >= 0; start = text.indexOf(kMarkerStart, start + 1)) {
        if (closingBrace < start + 2)
            closingBrace = text.indexOf(QLatin1Char('}'), start + 2);
        if (closingBrace < 0)
            break;
        std::optional<SnippetToken> token = markerIn(QStringView(text).mid(start, closingBrace - start + 1));
        if (!token)
            continue;
        appendText(tokens, QStringView(text).mid(textStart, start - textStart));
        tokens.append(std::move(*token));
        textStart = closingBrace + 1;
        start = closingBrace;
    }
    appendText(tokens, QStringView(text).mid(textStart));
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
