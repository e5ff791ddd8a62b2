/*
 * Checks a keyword given to one combo against the keywords of the other combos in the same list.
 * Null entries and the edited combo itself are never counted. The duplicate check wants an exact
 * match, and the conflict count wants either keyword to be a prefix of the other.
 */
#include "ui/KeywordClashes.h"
#include <algorithm>

namespace {

template<typename Predicate> int countOthers(ComboList const& list, SpCombo const& edited, Predicate predicate)
{
    return int(std::count_if(list.begin(), list.end(),
        [&](SpCombo const& combo) { return combo && combo != edited && predicate(combo->keyword()); }));
}

} // namespace

bool isKeywordDuplicated(ComboList const& list, SpCombo const& edited, QString const& keyword)
{
    return countOthers(list, edited, [&keyword](QString const& other) { return other == keyword; }) > 0;
}

int conflictingKeywordCount(ComboList const& list, SpCombo const& edited, QString const& keyword)
{
    return countOthers(list, edited, [&keyword](QString const& other) {
        // With keyword "ab": "abc" and "a" conflict, "ab" conflicts too (each is a prefix of the
        // other), and "b" does not. An empty keyword conflicts with every other non-empty keyword.
        return !other.isEmpty() && (other.startsWith(keyword) || keyword.startsWith(other));
    });
}
