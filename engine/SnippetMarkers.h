#ifndef VARNEL_ENGINE_SNIPPETMARKERS_H
#define VARNEL_ENGINE_SNIPPETMARKERS_H

#include "engine/EvaluatedSnippet.h"
#include <QList>
#include <QString>

// The one grammar of the playback markers of an evaluated snippet: "#{delay:ms}", "#{key:name}" or
// "#{key:name:count}", "#{shortcut:text}" and "#{cursor}". A marker ends at its first closing brace;
// anything that is not a well-formed marker is text. The splitter that plays a snippet and the
// count that places the cursor both read a snippet through this grammar, so they always agree on
// what is typed.

/// One piece of an evaluated snippet in text order.
struct SnippetToken {
    enum class Kind { Text, Delay, Key, Shortcut, Cursor };
    Kind kind = Kind::Text;
    QString text; ///< the whole piece as written in the snippet
    QString argument; ///< milliseconds, key name or shortcut text
    QString count; ///< the key's repeat count as written, empty when absent
};

/// The snippet cut into text and markers; adjacent text is one token.
QList<SnippetToken> tokenizeSnippet(QString const& text);

/// The number of Left-arrow presses that bring the cursor from the end of the played snippet back
/// to its last "#{cursor}" marker (0 when there is none); every cursor marker is removed from
/// `snippet`. Only the pieces that play markers are read for them; values are text to cross.
int takeCursorMarkers(EvaluatedSnippet& snippet);
/// The same for a text that is all snippet.
int takeCursorMarkers(QString& text);

/// How many Left-arrow presses cross `text`: code points, with an emoji sequence joined by zero
/// width joiners and a skin tone counting as one character.
int visibleCharacterCount(QString const& text);

#endif
