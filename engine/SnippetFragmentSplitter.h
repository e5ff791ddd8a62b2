#ifndef VARNEL_ENGINE_SNIPPETFRAGMENTSPLITTER_H
#define VARNEL_ENGINE_SNIPPETFRAGMENTSPLITTER_H

#include "engine/EvaluatedSnippet.h"
#include "engine/SnippetFragment.h"
#include <QStringList>

/// The longest pause a delay marker makes: longer ones would leave the user waiting with no way out.
constexpr int kMaxMarkerDelayMs = 60000;
/// The most presses a key marker makes.
constexpr int kMaxMarkerRepeatCount = 1000;

/// Splits an evaluated snippet into the fragments it is played as, in text order. Markers that are
/// not well-formed stay in the text; markers that play nothing vanish and the text around them
/// joins up. A delay or repeat count above its maximum is cut down to it. What a marker could not
/// play as written is described in `warnings` (one line per marker, naming its kind, never its text),
/// when given. Markers are read only in the pieces written as snippet: the values of variables are text.
SnippetFragmentList splitIntoFragments(EvaluatedSnippet const& snippet, QStringList* warnings = nullptr);

#endif
