#include "engine/SnippetFragmentSplitter.h"
#include "engine/DelaySnippetFragment.h"
#include "engine/KeySnippetFragment.h"
#include "engine/ShortcutSnippetFragment.h"
#include "engine/TextSnippetFragment.h"
#include <QRegularExpression>
#include <array>

namespace {

using FragmentFactory = SpSnippetFragment (*)(QRegularExpressionMatch const&);

/// One level of the split: the marker it looks for (the first group is the text before it, the
/// last group the text after it) and how the marker becomes a fragment (null: it disappears).
struct SplitLevel {
    QRegularExpression expression;
    int afterGroup;
    FragmentFactory makeFragment;
};

QRegularExpression levelExpression(QString const& markerPattern)
{
    return QRegularExpression(
        QStringLiteral("(.*)%1(.*)").arg(markerPattern), QRegularExpression::DotMatchesEverythingOption);
}

SpSnippetFragment makeDelayFragment(QRegularExpressionMatch const& match)
{
    bool ok = false;
    int const delayMs = match.captured(2).toInt(&ok);
    return ok && delayMs > 0 ? std::make_shared<DelaySnippetFragment>(delayMs) : nullptr;
}

SpSnippetFragment makeShortcutFragment(QRegularExpressionMatch const& match)
{
    SpShortcut const shortcut = Shortcut::fromString(match.captured(2));
    return shortcut ? std::make_shared<ShortcutSnippetFragment>(shortcut) : nullptr;
}

SpSnippetFragment makeKeyFragment(QRegularExpressionMatch const& match)
{
    QString const countText = match.captured(3);
    bool ok = true;
    int const repeatCount = countText.isEmpty() ? 1 : countText.toInt(&ok);
    if (!ok)
        return nullptr;
    return std::make_shared<KeySnippetFragment>(KeySnippetFragment::virtualKeyFromName(match.captured(2)), repeatCount);
}

std::array<SplitLevel, 3> const& splitLevels()
{
    static std::array<SplitLevel, 3> const levels { {
        { levelExpression(QStringLiteral("#\\{delay:(\\d+)\\}")), 3, &makeDelayFragment },
        { levelExpression(QStringLiteral("#\\{shortcut:(.+)\\}")), 3, &makeShortcutFragment },
        { levelExpression(QStringLiteral("#\\{key:(\\w+)(?>:(\\d+))?\\}")), 4, &makeKeyFragment },
    } };
    return levels;
}

SnippetFragmentList splitLevel(QString text, std::size_t level);

/// A piece of text between two markers of `level`, handed to the next level down.
SnippetFragmentList splitInner(QString const& text, std::size_t level)
{
    if (text.isEmpty())
        return {};
    if (level + 1 == splitLevels().size())
        return { std::make_shared<TextSnippetFragment>(text) };
    return splitLevel(text, level + 1);
}

SnippetFragmentList splitLevel(QString text, std::size_t level)
{
    SplitLevel const& splitter = splitLevels()[level];
    SnippetFragmentList result;
    // Text after a marker that vanished without a fragment: it joins the text before that marker.
    QString joinedText;
    // The first group is greedy, so each match is the last marker left: the list grows towards
    // the front.
    for (QRegularExpressionMatch match = splitter.expression.match(text); match.hasMatch();
         match = splitter.expression.match(text)) {
        QString const after = match.captured(splitter.afterGroup) + joinedText;
        text = match.captured(1);
        SpSnippetFragment const fragment = splitter.makeFragment(match);
        if (!fragment) {
            joinedText = after;
            continue;
        }
        result = splitInner(after, level) + result;
        result.prepend(fragment);
        joinedText.clear();
    }
    return splitInner(text + joinedText, level) + result;
}

} // namespace

SnippetFragmentList splitIntoFragments(QString const& evaluatedText)
{
    return splitLevel(evaluatedText, 0);
}
