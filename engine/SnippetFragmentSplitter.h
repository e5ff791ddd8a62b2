#ifndef VARNEL_ENGINE_SNIPPETFRAGMENTSPLITTER_H
#define VARNEL_ENGINE_SNIPPETFRAGMENTSPLITTER_H

#include "engine/SnippetFragment.h"

/// Splits an evaluated snippet into the fragments it is played as, in text order. Markers that are
/// not well-formed stay in the text; markers that play nothing vanish and the text around them
/// joins up.
SnippetFragmentList splitIntoFragments(QString const& evaluatedText);

#endif
