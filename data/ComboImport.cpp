/*
 * Prepares an import of combos from a file into an existing list, then applies it. readFile()
 * accepts a combo list file or CSV and turns failures into user-facing text. analyse() sorts each
 * imported combo into new combos, conflicts newer than the existing combo with the same keyword,
 * and older conflicts. Those three lists and the error text are state shared with importCount(),
 * combosToImport() and apply(), so analyse() must run first. The conflict rule then chooses which
 * lists are taken in.
 */
#include "data/ComboImport.h"
#include "data/ComboExchange.h"
#include "tolvu/FileBytes.h"
#include "tolvu/TaskProgress.h"
#include <QDir>
#include <QJsonDocument>
#include <QJsonParseError>

void ComboImport::clear()
{
    errorText_.clear();
    newCombos_.clear();
    newerConflicts_.clear();
    olderConflicts_.clear();
}

void ComboImport::analyse(QString const& path, ComboList const& existing)
{
    ComboList imported;
    QString const fileError = readFile(path, imported);
    analyse(fileError, imported, existing);
}

QString ComboImport::readFile(QString const& path, ComboList& imported, tolvu::TaskProgress* progress)
{
    imported.clear();
    QString const filePath = QDir::fromNativeSeparators(path);
    QByteArray bytes;
    QString readError;
    // Reading the bytes and parsing them as CSV count as one half each.
    tolvu::FileBytes::Result const read = tolvu::FileBytes::read(filePath, bytes, &readError, progress, 2);
    if (read == tolvu::FileBytes::Result::Cancelled)
        return cancelledText();
    if (read == tolvu::FileBytes::Result::Failed)
        return tr("The file is invalid. %1").arg(readError);
    QString jsonError;
    QString csvError;
    // CSV is tried only when the bytes do not read as a combo list. Its progress starts at the
    // file size, which puts it in the second half.
    bool const usable = imported.readFromJsonBytes(bytes, nullptr, &jsonError)
        || ComboExchange::readComboListFromCsvBytes(bytes, imported, &csvError, progress, bytes.size());
    // Checked after both parsers, so a cancel during either one discards whatever was read so far.
    if (tolvu::isCancelled(progress)) {
        imported.clear();
        return cancelledText();
    }
    if (!usable)
        return invalidFileText(bytes, jsonError, csvError);
    // The file parsed, but no row or object gave a valid combo.
    if (imported.isEmpty())
        return tr("The file does not contain importable data.");
    return QString();
}

QString ComboImport::cancelledText()
{
    return tr("Reading the file was cancelled. Nothing will be imported.");
}

void ComboImport::analyse(QString const& fileError, ComboList const& imported, ComboList const& existing)
{
    clear();
    errorText_ = fileError;
    if (errorText_.isEmpty())
        analyse(imported, existing);
}

QString ComboImport::invalidFileText(QByteArray const& bytes, QString const& jsonError, QString const& csvError)
{
    // The first non-whitespace byte decides which parser's error the user sees.
    QByteArray const start = bytes.trimmed().left(1);
    // A file that opens as JSON is judged as a combo list, anything else as CSV.
    if (start != "{" && start != "[")
        return tr("The file is invalid. %1").arg(csvError);
    QJsonParseError parseError;
    QJsonDocument::fromJson(bytes, &parseError);
    // The JSON syntax is sound, so the problem is the content, which readFromJsonBytes()
    // described.
    if (parseError.error == QJsonParseError::NoError)
        return tr("The file is invalid. %1").arg(jsonError);
    QString const before = QString::fromUtf8(bytes.left(parseError.offset));
    qsizetype const line = before.count(QLatin1Char('\n')) + 1;
    qsizetype const column = before.size() - (before.lastIndexOf(QLatin1Char('\n')) + 1) + 1;
    return tr("The file is invalid: %1 at line %2, column %3.").arg(parseError.errorString()).arg(line).arg(column);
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
    // Imported combos get new identities, so they are never confused with combos already in the
    // list. This changes the shared objects that the caller's imported list also holds.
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
    // Reached only for a value outside the three rules.
    return 0;
}

QList<SpCombo> ComboImport::combosToImport(ConflictRule rule) const
{
    // The order is new combos, then newer conflicts, then older conflicts, following the same rule
    // as importCount().
    QList<SpCombo> combos(newCombos_.begin(), newCombos_.end());
    if (rule != ConflictRule::Skip)
        combos.append(QList<SpCombo>(newerConflicts_.begin(), newerConflicts_.end()));
    if (rule == ConflictRule::Overwrite)
        combos.append(QList<SpCombo>(olderConflicts_.begin(), olderConflicts_.end()));
    return combos;
}

bool ComboImport::apply(ComboList& target, SpGroup const& group, ConflictRule rule, QString* errorMessage) const
{
    // A group is required even when the rule would import only conflicts, which keep a group of
    // their own when they already have one.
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
        // Looked up again in the target, since the combo found during analysis may have been
        // removed or moved since then.
        auto const found = target.findByKeyword(combo->keyword());
        if (found == target.end())
            continue; // the combo it met is gone
        // The user put the combo it replaces in its group and used it: both stay.
        SpCombo const& replaced = *found;
        combo->setGroup(replaced->group() ? replaced->group() : group);
        // The later of the two last-use times survives, and an imported combo with no last use
        // takes the replaced one's.
        if (replaced->lastUseDateTime() > combo->lastUseDateTime() || !combo->lastUseDateTime().isValid())
            combo->setLastUseDateTime(replaced->lastUseDateTime());
        // The combo replaces the old one at the same position, so list order is kept.
        target.replaceAt(found - target.begin(), combo);
    }
}
