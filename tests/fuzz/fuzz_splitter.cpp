// The snippet fragment splitter and the cursor marker: any evaluated snippet splits into fragments
// that play at most the longest pause and the most key presses allowed, the cursor count is never
// negative, and the markers are the ones the grammar's regular expression finds (the tokenizer
// scans by hand to stay linear in the length).
#include "FuzzSupport.h"
#include "engine/DelaySnippetFragment.h"
#include "engine/KeySnippetFragment.h"
#include "engine/SnippetFragmentSplitter.h"
#include "engine/SnippetMarkers.h"
#include <QRegularExpression>
#include <algorithm>

namespace {

/// The grammar as one regular expression: each alternative ends at the first closing brace.
QList<SnippetToken> tokensByExpression(QString const& text)
{
    static QRegularExpression const expression(QStringLiteral("#\\{delay:(?<delay>\\d+)\\}"
                                                              "|#\\{key:(?<key>\\w+)(?::(?<count>\\d+))?\\}"
                                                              "|#\\{shortcut:(?<shortcut>[^}]+)\\}"
                                                              "|(?<cursor>#\\{(?i:cursor)\\})"));
    QList<SnippetToken> tokens;
    qsizetype position = 0;
    auto appendText = [&tokens](QStringView text) {
        if (text.isEmpty())
            return;
        if (!tokens.isEmpty() && tokens.last().kind == SnippetToken::Kind::Text)
            tokens.last().text += text;
        else
            tokens.append({ SnippetToken::Kind::Text, text.toString(), {}, {} });
    };
    for (QRegularExpressionMatchIterator it = expression.globalMatch(text); it.hasNext();) {
        QRegularExpressionMatch const match = it.next();
        appendText(QStringView(text).mid(position, match.capturedStart() - position));
        SnippetToken token { SnippetToken::Kind::Cursor, match.captured(0), {}, {} };
        if (match.hasCaptured(QStringLiteral("delay")))
            token = { SnippetToken::Kind::Delay, token.text, match.captured(QStringLiteral("delay")), {} };
        else if (match.hasCaptured(QStringLiteral("key")))
            token = { SnippetToken::Kind::Key, token.text, match.captured(QStringLiteral("key")),
                match.captured(QStringLiteral("count")) };
        else if (match.hasCaptured(QStringLiteral("shortcut")))
            token = { SnippetToken::Kind::Shortcut, token.text, match.captured(QStringLiteral("shortcut")), {} };
        tokens.append(token);
        position = match.capturedEnd();
    }
    appendText(QStringView(text).mid(position));
    return tokens;
}

bool sameTokens(QList<SnippetToken> const& a, QList<SnippetToken> const& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](SnippetToken const& x, SnippetToken const& y) {
        return x.kind == y.kind && x.text == y.text && x.argument == y.argument && x.count == y.count;
    });
}

void checkFragment(SnippetFragment const& fragment)
{
    if (auto const* delay = dynamic_cast<DelaySnippetFragment const*>(&fragment))
        if (delay->delayMs() <= 0 || delay->delayMs() > kMaxMarkerDelayMs)
            fuzzsupport::fail("a delay fragment out of range");
    if (auto const* key = dynamic_cast<KeySnippetFragment const*>(&fragment))
        if (key->repeatCount() < 0 || key->repeatCount() > kMaxMarkerRepeatCount)
            fuzzsupport::fail("a key fragment repeats out of range");
    fragment.toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size)
{
    fuzzsupport::initialize();
    QString text = QString::fromUtf8(fuzzsupport::bytesOf(data, size));
    // The expression takes quadratic time on some texts: compared on short ones only.
    if (text.size() <= 4096 && !sameTokens(tokenizeSnippet(text), tokensByExpression(text)))
        fuzzsupport::fail("the tokenizer and the grammar's expression disagree");
    if (takeCursorMarkers(text) < 0)
        fuzzsupport::fail("a negative cursor count");
    QStringList warnings;
    for (SpSnippetFragment const& fragment : splitIntoFragments(EvaluatedSnippet::fromSnippetText(text), &warnings)) {
        if (!fragment)
            fuzzsupport::fail("a null fragment");
        checkFragment(*fragment);
    }
    return 0;
}
