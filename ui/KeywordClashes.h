#ifndef VARNEL_UI_KEYWORDCLASHES_H
#define VARNEL_UI_KEYWORDCLASHES_H

#include "data/ComboList.h"

// How a keyword being given to one combo relates to the keywords of the other combos of a list.
// Comparisons are case-sensitive: "ABC" and "abc" never clash.

/// Whether a combo of `list` other than `edited` (compared as objects) has exactly `keyword`.
bool isKeywordDuplicated(ComboList const& list, SpCombo const& edited, QString const& keyword);
/// The other combos with a non-empty keyword of which `keyword` is the start, or which is the start
/// of `keyword`: with automatic substitution the shorter one always fires first.
int conflictingKeywordCount(ComboList const& list, SpCombo const& edited, QString const& keyword);

#endif
