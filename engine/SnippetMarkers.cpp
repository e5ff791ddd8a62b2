#include "engine/SnippetMarkers.h"
#include <algorithm>
#include <optional>

namespace {

QLatin1String const kMarkerStart("#{");

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

/// A character of a key name: an ASCII letter, digit or underscore.
bool isWordCharacter(QChar c)
{
    return isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
}

bool isNumber(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

SnippetToken token(SnippetToken::Kind kind, QStringView text, QStringView argument = {}, QStringView count = {})
{
    return SnippetToken { kind, text.toString(), argument.toString(), count.toString() };
}

/// "name" or "name:count" of a key marker.
std::optional<SnippetToken> keyMarker(QStringView candidate, QStringView argument)
{
    qsizetype const nameLength = std::find_if_not(argument.begin(), argument.end(), isWordCharacter) - argument.begin();
    QStringView const name = argument.left(nameLength);
    QStringView const rest = argument.mid(nameLength);
    if (name.isEmpty())
        return std::nullopt;
    if (rest.isEmpty())
        return token(SnippetToken::Kind::Key, candidate, name);
    if (rest.startsWith(QLatin1Char(':')) && isNumber(rest.mid(1)))
        return token(SnippetToken::Kind::Key, candidate, name, rest.mid(1));
    return std::nullopt;
}

/// The marker that `candidate` is, if any: it runs from "#{" to the first closing brace after it,
/// where every marker ends, so text after a marker is never taken into it. Only the cursor marker
/// ignores case, as it always has. Key names and numbers are ASCII.
std::optional<SnippetToken> markerIn(QStringView candidate)
{
    QStringView const inner = candidate.mid(kMarkerStart.size()).chopped(1);
    auto const argumentOf = [&inner](QLatin1String prefix) {
        return inner.startsWith(prefix) ? std::optional<QStringView>(inner.mid(prefix.size())) : std::nullopt;
    };
    if (auto const shortcut = argumentOf(QLatin1String("shortcut:")))
        return shortcut->isEmpty() ? std::nullopt
                                   : std::optional(token(SnippetToken::Kind::Shortcut, candidate, *shortcut));
    if (auto const delay = argumentOf(QLatin1String("delay:")))
        return isNumber(*delay) ? std::optional(token(SnippetToken::Kind::Delay, candidate, *delay)) : std::nullopt;
    if (auto const key = argumentOf(QLatin1String("key:")))
        return keyMarker(candidate, *key);
    if (inner.compare(QLatin1String("cursor"), Qt::CaseInsensitive) == 0)
        return token(SnippetToken::Kind::Cursor, candidate);
    return std::nullopt;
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
    // One pass over the text: each "#{" is only compared with the text up to the next closing
    // brace, which is found once for all the candidates before it, and the comparison stops at the
    // first character that no marker has there. A regular expression run from every "#{" took time
    // in the square of the length for snippets of many unclosed markers.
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

int takeCursorMarkers(EvaluatedSnippet& snippet)
{
    static QString const marker = QStringLiteral("#{cursor}");
    QList<QList<SnippetToken>> tokensOfPieces;
    for (EvaluatedSnippet::Piece const& piece : snippet.pieces())
        tokensOfPieces.append(piece.playsMarkers
                ? tokenizeSnippet(piece.text)
                : QList<SnippetToken> { SnippetToken { SnippetToken::Kind::Text, piece.text, {}, {} } });
    // The marker as documented places the cursor; once there is one, every spelling of it goes.
    bool const hasCursor = std::any_of(tokensOfPieces.cbegin(), tokensOfPieces.cend(), [](auto const& tokens) {
        return std::any_of(tokens.cbegin(), tokens.cend(),
            [](SnippetToken const& token) { return token.kind == SnippetToken::Kind::Cursor && token.text == marker; });
    });
    if (!hasCursor)
        return 0;
    EvaluatedSnippet withoutCursors;
    QString visibleAfterLastCursor;
    for (qsizetype i = 0; i < tokensOfPieces.size(); ++i) {
        bool const playsMarkers = snippet.pieces().at(i).playsMarkers;
        for (SnippetToken const& token : std::as_const(tokensOfPieces[i])) {
            if (token.kind == SnippetToken::Kind::Cursor) {
                if (token.text == marker)
                    visibleAfterLastCursor.clear();
                continue;
            }
            if (playsMarkers)
                withoutCursors.appendSnippetText(token.text);
            else
                withoutCursors.appendPlainText(token.text);
            // Markers type no characters, so the cursor does not have to cross them.
            if (token.kind == SnippetToken::Kind::Text)
                visibleAfterLastCursor += token.text;
        }
    }
    snippet = withoutCursors;
    return visibleCharacterCount(visibleAfterLastCursor);
}

int takeCursorMarkers(QString& text)
{
    EvaluatedSnippet snippet = EvaluatedSnippet::fromSnippetText(text);
    int const leftMoves = takeCursorMarkers(snippet);
    text = snippet.text();
    return leftMoves;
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
