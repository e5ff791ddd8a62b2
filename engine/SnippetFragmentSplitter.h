#ifndef VARNEL_ENGINE_SNIPPETFRAGMENTSPLITTER_H
#define VARNEL_ENGINE_SNIPPETFRAGMENTSPLITTER_H

#include "engine/SnippetFragment.h"

/// Splits an evaluated snippet into the fragments it is played as, in text order. Delay markers
/// split first, then shortcut markers, then key markers; what remains is text. Markers that are
/// not well-formed stay in the text.
SnippetFragmentList splitIntoFragments(QString const& evaluatedText);

#endif
