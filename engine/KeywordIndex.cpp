/*
 * Finds the combos a typed text completes by looking up its endings in a hash of case-folded
 * keywords, one lookup per distinct keyword length, instead of testing every combo. The hash is
 * rebuilt only when the list's revision or the global keyword change count differs from the one
 * recorded at the last build. Each candidate found this way is then checked with isUsable() and
 * matchesForInput().
 */
#include "engine/KeywordIndex.h"
#include "data/ComboList.h"
#include <algorithm>

QList<SpCombo> KeywordIndex::matches(ComboList const& list, QString const& typed)
{
    rebuildIfOutOfDate(list);
    QList<qsizetype> rows;
    for (qsizetype const length : std::as_const(keywordLengths_)) {
        // Lengths are ascending, so once one exceeds the typed text every later one does too.
        if (length > typed.size())
            break;
        auto const found = rowsByFoldedKeyword_.constFind(caseFolded(QStringView(typed).right(length)));
        if (found != rowsByFoldedKeyword_.cend())
            rows.append(*found);
    }
    // The random choice among several matches depends on their order: keep the list's.
    std::sort(rows.begin(), rows.end());
    QList<SpCombo> result;
    for (qsizetype const row : std::as_const(rows)) {
        SpCombo const& combo = list[row];
        if (combo->isUsable() && combo->matchesForInput(typed))
            result.append(combo);
    }
    return result;
}

QString KeywordIndex::caseFolded(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar const unit = text[i];
        bool const pair = unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (!pair) {
            // A lone surrogate stays as it is, as the comparison leaves it.
            folded.append(unit.isSurrogate() ? unit : QChar(QChar::toCaseFolded(unit.unicode())));
            continue;
        }
        char32_t const codePoint = QChar::surrogateToUcs4(unit, text[i + 1]);
        folded.append(QStringView(QChar::fromUcs4(QChar::toCaseFolded(codePoint))));
        ++i;
    }
    return folded;
}

void KeywordIndex::rebuildIfOutOfDate(ComboList const& list)
{
    if (built_ && listRevision_ == list.revision() && keywordChangeCount_ == Combo::keywordChangeCount())
        return;
    rowsByFoldedKeyword_.clear();
    keywordLengths_.clear();
    for (qsizetype row = 0; row < list.size(); ++row) {
        QString const& keyword = list[row]->keyword();
        if (keyword.isEmpty())
            continue;
        rowsByFoldedKeyword_[caseFolded(keyword)].append(row);
        // contains() keeps the lengths distinct, and the sort after the loop gives the ascending
        // order that matches() relies on to stop early.
        if (!keywordLengths_.contains(keyword.size()))
            keywordLengths_.append(keyword.size());
    }
    std::sort(keywordLengths_.begin(), keywordLengths_.end());
    listRevision_ = list.revision();
    keywordChangeCount_ = Combo::keywordChangeCount();
    built_ = true;
}
