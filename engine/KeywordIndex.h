#ifndef VARNEL_ENGINE_KEYWORDINDEX_H
#define VARNEL_ENGINE_KEYWORDINDEX_H

#include "data/Combo.h"
#include <QHash>
#include <QList>
#include <QString>

class ComboList;

/// Finds the combos whose keyword the typed text completes without looking at every combo. Every
/// match, strict or loose, with or without case, ends the typed text with a keyword of the same
/// length up to case: the index maps each case-folded keyword to its combos, so a key costs one
/// lookup per distinct keyword length. It rebuilds itself when the list or a keyword changed.
class KeywordIndex {
public:
    /// The usable combos of `list` that match `typed`, in list order: exactly what a scan of the
    /// whole list finds.
    QList<SpCombo> matches(ComboList const& list, QString const& typed);

    /// Case folding one code point at a time, as QString's case-insensitive comparison does it.
    static QString caseFolded(QStringView text);

    /// Brings the index up to date with `list` now, rather than on the next match.
    void rebuildIfOutOfDate(ComboList const& list);

private:
    QHash<QString, QList<qsizetype>> rowsByFoldedKeyword_;
    QList<qsizetype> keywordLengths_; ///< distinct, ascending, in UTF-16 units
    quint64 listRevision_ = 0;
    quint64 keywordChangeCount_ = 0;
    bool built_ = false;
};

#endif
