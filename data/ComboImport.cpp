#include "data/ComboImport.h"
#include "data/ComboExchange.h"
#include <QDir>

void ComboImport::clear()
{
    errorText_.clear();
    newCombos_.clear();
    newerConflicts_.clear();
    olderConflicts_.clear();
}

void ComboImport::analyse(QString const& path, ComboList const& existing)
{
    clear();
    QString const filePath = QDir::fromNativeSeparators(path);
    ComboList imported;
    if (!imported.load(filePath) && !ComboExchange::readComboListFromCsvFile(filePath, imported)) {
        errorText_ = tr("The file is invalid.");
        return;
    }
    if (imported.isEmpty()) {
        errorText_ = tr("The file does not contain importable data.");
        return;
    }
    analyse(imported, existing);
}

void ComboImport::analyse(ComboList const& imported, ComboList const& existing)
{
    newCombos_.clear();
    newerConflicts_.clear();
    olderConflicts_.clear();
    for (SpCombo const& combo : imported)
        if (combo)
            sort(combo, existing);
}

void ComboImport::sort(SpCombo const& combo, ComboList const& existing)
{
    combo->renewUuid();
    auto const found = existing.findByKeyword(combo->keyword());
    if (found == existing.end())
        newCombos_.pushBack(combo);
    else if ((*found)->modificationDateTime() < combo->modificationDateTime())
        newerConflicts_.pushBack(combo);
    else
        olderConflicts_.pushBack(combo);
}

qsizetype ComboImport::importCount(ConflictRule rule) const
{
    switch (rule) {
    case ConflictRule::Skip: return newCount();
    case ConflictRule::OverwriteOlder: return newCount() + newerConflictCount();
    case ConflictRule::Overwrite: return newCount() + conflictCount();
    }
    return 0;
}

QList<SpCombo> ComboImport::combosToImport(ConflictRule rule) const
{
    QList<SpCombo> combos(newCombos_.begin(), newCombos_.end());
    if (rule != ConflictRule::Skip)
        combos.append(QList<SpCombo>(newerConflicts_.begin(), newerConflicts_.end()));
    if (rule == ConflictRule::Overwrite)
        combos.append(QList<SpCombo>(olderConflicts_.begin(), olderConflicts_.end()));
    return combos;
}

bool ComboImport::apply(ComboList& target, SpGroup const& group, ConflictRule rule, QString* errorMessage) const
{
    if (!group) {
        if (errorMessage)
            *errorMessage = tr("Please select a valid group.");
        return false;
    }
    for (SpCombo const& combo : newCombos_) {
        combo->setGroup(group);
        target.append(combo);
    }
    if (rule != ConflictRule::Skip)
        replaceConflicts(target, newerConflicts_, group);
    if (rule == ConflictRule::Overwrite)
        replaceConflicts(target, olderConflicts_, group);
    return true;
}

void ComboImport::replaceConflicts(ComboList& target, ComboList const& conflicts, SpGroup const& group)
{
    for (SpCombo const& combo : conflicts) {
        auto const found = target.findByKeyword(combo->keyword());
        if (found == target.end())
            continue; // the combo it met is gone
        combo->setGroup(group);
        target.replaceAt(found - target.begin(), combo);
    }
}
