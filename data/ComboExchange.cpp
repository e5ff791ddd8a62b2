/*
 * Moves combos in and out of a list as CSV or as a group-less combo list file. Exports choose
 * their format by file suffix. The combo CSV is three columns per combo, and the cheat sheet adds
 * the group name and is sorted for reading. Both import paths clear the target list, parse the
 * rows, and then share addCombosFromRows(), which turns each well-formed row into a new combo.
 */
#include "data/ComboExchange.h"
#include "data/ComboList.h"
#include <QFileInfo>
#include <algorithm>

namespace {

int const comboColumnCount = 3;

SpCombo comboFromRow(QStringList const& row)
{
    QString const& keyword = row[0];
    QString const name = row[2].trimmed();
    // A row {"sig", "Best regards", ""} becomes a combo named "sig"; a blank or whitespace-only
    // name falls back to the keyword.
    return Combo::create(name.isEmpty() ? keyword : name, keyword, row[1]);
}

bool lessByGroupThenName(QStringList const& a, QStringList const& b)
{
    // Combos without a group have an empty group name, so they sort ahead of every named group.
    int const byGroup = a[0].compare(b[0], Qt::CaseInsensitive);
    return byGroup != 0 ? byGroup < 0 : a[1].compare(b[1], Qt::CaseInsensitive) < 0;
}

} // namespace

bool ComboExchange::exportToFile(ComboList const& list, QString const& path, QString* errorMessage)
{
    if (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0)
        return exportToCsvFile(list, path, errorMessage);
    return list.save(path, false, errorMessage);
}

bool ComboExchange::exportToCsvFile(ComboList const& list, QString const& path, QString* errorMessage)
{
    return tolvu::writeCsvFile(path, comboRows(list), errorMessage);
}

bool ComboExchange::exportCheatSheet(ComboList const& list, QString const& path, QString* errorMessage)
{
    return tolvu::writeCsvFile(path, cheatSheetRows(list), errorMessage);
}

tolvu::CsvRows ComboExchange::comboRows(ComboList const& list)
{
    tolvu::CsvRows rows;
    for (SpCombo const& combo : list)
        if (combo)
            rows.append({ combo->keyword(), combo->snippet(), combo->name() });
    return rows;
}

tolvu::CsvRows ComboExchange::cheatSheetRows(ComboList const& list)
{
    tolvu::CsvRows rows;
    for (SpCombo const& combo : list)
        if (combo)
            rows.append({ combo->group() ? combo->group()->name() : QString(), combo->name(), combo->keyword(),
                combo->snippet() });
    // The stable sort keeps list order among rows with equal group and name. The header is added
    // after sorting so it stays first.
    std::stable_sort(rows.begin(), rows.end(), lessByGroupThenName);
    rows.prepend({ tr("Group"), tr("Name"), tr("Keyword"), tr("Snippet") });
    return rows;
}

bool ComboExchange::readComboListFromCsvFile(QString const& path, ComboList& list, QString* errorMessage)
{
    // Clearing first means a failed parse leaves the list empty rather than half-filled.
    list.clear();
    tolvu::CsvRows rows;
    if (!tolvu::readCsvFile(path, rows, errorMessage))
        return false;
    addCombosFromRows(rows, list);
    return true;
}

bool ComboExchange::readComboListFromCsvBytes(
    QByteArrayView bytes, ComboList& list, QString* errorMessage, tolvu::TaskProgress* progress, qint64 progressBase)
{
    list.clear();
    tolvu::CsvRows rows;
    if (!tolvu::CsvFile::parseUtf8(bytes, rows, errorMessage, progress, progressBase))
        return false;
    addCombosFromRows(rows, list);
    return true;
}

void ComboExchange::addCombosFromRows(tolvu::CsvRows const& rows, ComboList& list)
{
    for (QStringList const& row : rows) {
        // Rows with more or fewer than three cells are skipped without any message.
        if (row.size() != comboColumnCount)
            continue;
        SpCombo const combo = comboFromRow(row);
        // Rows with an empty snippet fail isValid() and are dropped.
        if (combo && combo->isValid())
            list.pushBack(combo);
    }
}
