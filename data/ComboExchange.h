#ifndef VARNEL_DATA_COMBOEXCHANGE_H
#define VARNEL_DATA_COMBOEXCHANGE_H

#include "tolvu/CsvFile.h"
#include <QCoreApplication>
#include <QString>

class ComboList;

/// Combos as other installations and other tools take them: the combo list file without groups,
/// three-column CSV rows (keyword, snippet, name; no header), and the cheat sheet, a four-column
/// CSV listing sorted by group and name for printing.
class ComboExchange {
    Q_DECLARE_TR_FUNCTIONS(ComboExchange)
public:
    /// CSV when the suffix is "csv" in any case, else the combo list file without groups.
    static bool exportToFile(ComboList const& list, QString const& path, QString* errorMessage = nullptr);
    static bool exportToCsvFile(ComboList const& list, QString const& path, QString* errorMessage = nullptr);
    static bool exportCheatSheet(ComboList const& list, QString const& path, QString* errorMessage = nullptr);
    /// Empties `list`, then adds one combo per valid three-column row; false when the file is no CSV,
    /// with what is wrong and where in `errorMessage`.
    static bool readComboListFromCsvFile(QString const& path, ComboList& list, QString* errorMessage = nullptr);
    /// The same for a file's content; the progress, when given, counts from `progressBase` onwards
    /// and is polled for a cancel, which gives false with `list` empty.
    static bool readComboListFromCsvBytes(QByteArrayView bytes, ComboList& list, QString* errorMessage = nullptr,
        tolvu::TaskProgress* progress = nullptr, qint64 progressBase = 0);

    static tolvu::CsvRows comboRows(ComboList const& list);
    /// The header row first, then the combos sorted by group name and name, ignoring case.
    static tolvu::CsvRows cheatSheetRows(ComboList const& list);

private:
    static void addCombosFromRows(tolvu::CsvRows const& rows, ComboList& list);
};

#endif
