#ifndef VARNEL_ENGINE_SNIPPETPLAYBACK_H
#define VARNEL_ENGINE_SNIPPETPLAYBACK_H

#include "engine/Shortcut.h"
#include "engine/SnippetFragment.h"

/// The pause between two fragments of a playback, so the target application keeps up.
constexpr int kPauseBetweenFragmentsMs = 100;

/// Plays the fragments in order, with a pause between two of them.
void renderFragments(SnippetFragmentList const& fragments);
/// Presses a keyboard shortcut with the modifiers the user holds released around it.
void renderShortcut(SpShortcut const& shortcut);
/// How many Left-arrow presses cross `text`: code points, with an emoji sequence joined by zero
/// width joiners and a skin tone counting as one character.
int visibleCharacterCount(QString const& text);

#endif
