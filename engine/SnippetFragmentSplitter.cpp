#include "engine/SnippetFragmentSplitter.h"
#include "engine/DelaySnippetFragment.h"
#include "engine/KeySnippetFragment.h"
#include "engine/ShortcutSnippetFragment.h"
#include "engine/SnippetMarkers.h"
#include "engine/TextSnippetFragment.h"

namespace {

/// Builds the fragment of one marker and says what could not be played as written.
class MarkerReader {
public:
    explicit MarkerReader(QStringList* warnings)
        : warnings_(warnings)
    {
    }

    /// The fragment a marker plays, or null when it plays nothing (a delay of 0, a shortcut or
    /// repeat count that cannot be read): such a marker disappears and the text around it joins up.
    SpSnippetFragment fragmentFor(SnippetToken const& token)
    {
        switch (token.kind) {
        case SnippetToken::Kind::Delay: return delayFragment(token);
        case SnippetToken::Kind::Key: return keyFragment(token);
        case SnippetToken::Kind::Shortcut: {
            SpShortcut const shortcut = Shortcut::fromString(token.argument);
            return shortcut ? std::make_shared<ShortcutSnippetFragment>(shortcut) : nullptr;
        }
        case SnippetToken::Kind::Text:
        case SnippetToken::Kind::Cursor: break;
        }
        return nullptr;
    }

private:
    SpSnippetFragment delayFragment(SnippetToken const& token)
    {
        bool ok = false;
        int delayMs = token.argument.toInt(&ok);
        if (!ok) {
            warn(token, QStringLiteral("its pause cannot be read, so it is left out"));
            return nullptr;
        }
        if (delayMs > kMaxMarkerDelayMs) {
            warn(token, QStringLiteral("it pauses %1 ms, the longest pause allowed").arg(kMaxMarkerDelayMs));
            delayMs = kMaxMarkerDelayMs;
        }
        return delayMs > 0 ? std::make_shared<DelaySnippetFragment>(delayMs) : nullptr;
    }

    SpSnippetFragment keyFragment(SnippetToken const& token)
    {
        bool ok = true;
        int repeatCount = token.count.isEmpty() ? 1 : token.count.toInt(&ok);
        if (!ok) {
            warn(token, QStringLiteral("its repeat count cannot be read, so it is left out"));
            return nullptr;
        }
        if (repeatCount > kMaxMarkerRepeatCount) {
            warn(token, QStringLiteral("it presses the key %1 times, the most allowed").arg(kMaxMarkerRepeatCount));
            repeatCount = kMaxMarkerRepeatCount;
        }
        quint16 const virtualKey = KeySnippetFragment::virtualKeyFromName(token.argument);
        if (virtualKey == 0)
            warn(token, QStringLiteral("the key name is unknown, so no key is pressed"));
        return std::make_shared<KeySnippetFragment>(virtualKey, repeatCount);
    }

    // The marker's text is never quoted: it may come from the clipboard, an input answer or a script's
    // output (a password, a private message), and the warning goes to the log. Its kind is enough to
    // find it in the combo.
    void warn(SnippetToken const& token, QString const& what)
    {
        if (warnings_)
            warnings_->append(
                QStringLiteral("A %1 marker cannot be played as written: %2.").arg(kindName(token), what));
    }

    static QString kindName(SnippetToken const& token)
    {
        switch (token.kind) {
        case SnippetToken::Kind::Delay: return QStringLiteral("delay");
        case SnippetToken::Kind::Key: return QStringLiteral("key");
        case SnippetToken::Kind::Shortcut: return QStringLiteral("shortcut");
        case SnippetToken::Kind::Text:
        case SnippetToken::Kind::Cursor: break;
        }
        return QStringLiteral("snippet");
    }

    QStringList* warnings_;
};

} // namespace

SnippetFragmentList splitIntoFragments(EvaluatedSnippet const& snippet, QStringList* warnings)
{
    MarkerReader reader(warnings);
    SnippetFragmentList fragments;
    QString pendingText;
    auto flushText = [&] {
        if (!pendingText.isEmpty())
            fragments.append(std::make_shared<TextSnippetFragment>(pendingText));
        pendingText.clear();
    };
    for (EvaluatedSnippet::Piece const& piece : snippet.pieces()) {
        if (!piece.playsMarkers) {
            pendingText += piece.text;
            continue;
        }
        for (SnippetToken const& token : tokenizeSnippet(piece.text)) {
            // A cursor marker that reaches the splitter is typed as it is written.
            if (token.kind == SnippetToken::Kind::Text || token.kind == SnippetToken::Kind::Cursor) {
                pendingText += token.text;
                continue;
            }
            SpSnippetFragment const fragment = reader.fragmentFor(token);
            if (!fragment)
                continue;
            flushText();
            fragments.append(fragment);
        }
    }
    flushText();
    return fragments;
}
