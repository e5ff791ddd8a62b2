#include "engine/SnippetFragmentSplitter.h"
#include "engine/DelaySnippetFragment.h"
#include "engine/KeySnippetFragment.h"
#include "engine/ShortcutSnippetFragment.h"
#include "engine/SnippetMarkers.h"
#include "engine/TextSnippetFragment.h"

namespace {

/// The fragment a marker plays, or null when it plays nothing (a delay of 0, a shortcut or repeat
/// count that cannot be read): such a marker disappears and the text around it joins up.
SpSnippetFragment fragmentForMarker(SnippetToken const& token)
{
    bool ok = true;
    switch (token.kind) {
    case SnippetToken::Kind::Delay: {
        int const delayMs = token.argument.toInt(&ok);
        return ok && delayMs > 0 ? std::make_shared<DelaySnippetFragment>(delayMs) : nullptr;
    }
    case SnippetToken::Kind::Key: {
        int const repeatCount = token.count.isEmpty() ? 1 : token.count.toInt(&ok);
        return ok
            ? std::make_shared<KeySnippetFragment>(KeySnippetFragment::virtualKeyFromName(token.argument), repeatCount)
            : nullptr;
    }
    case SnippetToken::Kind::Shortcut: {
        SpShortcut const shortcut = Shortcut::fromString(token.argument);
        return shortcut ? std::make_shared<ShortcutSnippetFragment>(shortcut) : nullptr;
    }
    case SnippetToken::Kind::Text:
    case SnippetToken::Kind::Cursor: break;
    }
    return nullptr;
}

} // namespace

SnippetFragmentList splitIntoFragments(QString const& evaluatedText)
{
    SnippetFragmentList fragments;
    QString pendingText;
    auto flushText = [&] {
        if (!pendingText.isEmpty())
            fragments.append(std::make_shared<TextSnippetFragment>(pendingText));
        pendingText.clear();
    };
    for (SnippetToken const& token : tokenizeSnippet(evaluatedText)) {
        // A cursor marker that reaches the splitter is typed as it is written.
        if (token.kind == SnippetToken::Kind::Text || token.kind == SnippetToken::Kind::Cursor) {
            pendingText += token.text;
            continue;
        }
        SpSnippetFragment const fragment = fragmentForMarker(token);
        if (!fragment)
            continue;
        flushText();
        fragments.append(fragment);
    }
    flushText();
    return fragments;
}
