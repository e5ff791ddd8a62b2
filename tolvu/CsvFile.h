#ifndef VARNEL_TOLVU_CSVFILE_H
#define VARNEL_TOLVU_CSVFILE_H

#include <QByteArrayView>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace tolvu {

class TaskProgress;

using CsvRows = QList<QStringList>;

/// Comma-separated values as spreadsheets exchange them: UTF-8, comma separator, fields quoted when
/// they need it (a doubled quote inside quotes is one quote; commas and line breaks inside quotes
/// belong to the field). A byte order mark and CR LF line ends, as spreadsheet programs write them,
/// are read like plain UTF-8 with LF. A file is taken whole or not at all: every row must have the
/// same number of columns. Failures are reported only through the result and `errorMessage`.
///
/// A spreadsheet runs a cell that begins with "=", "+", "-", "@", a tab or a carriage return as a
/// formula, quoted or not. The writer puts an apostrophe before such a field, as spreadsheets do to
/// mark text, and the reader takes exactly that apostrophe away again. A field whose own text is
/// apostrophes followed by one of those characters gets one more, so every field reads back as it
/// was written.
class CsvFile {
    Q_DECLARE_TR_FUNCTIONS(CsvFile)
public:
    /// The progress, when given, counts reading and parsing and is polled for a cancel, which
    /// gives false with no rows.
    static bool read(
        QString const& path, CsvRows& rows, QString* errorMessage = nullptr, TaskProgress* progress = nullptr);
    /// Parses text already decoded.
    static bool parse(QString const& text, CsvRows& rows, QString* errorMessage = nullptr);
    /// Parses a file's content; the progress, when given, counts from `progressBase` onwards.
    static bool parseUtf8(QByteArrayView bytes, CsvRows& rows, QString* errorMessage = nullptr,
        TaskProgress* progress = nullptr, qint64 progressBase = 0);
    /// Every field quoted, rows joined by line breaks, none after the last row, no byte order mark.
    /// The file is replaced whole or left as it was.
    static bool write(QString const& path, CsvRows const& rows, QString* errorMessage = nullptr);
    static QString toText(CsvRows const& rows);

private:
    static QString cancelledText();
};

inline bool readCsvFile(QString const& path, CsvRows& rows, QString* errorMessage = nullptr)
{
    return CsvFile::read(path, rows, errorMessage);
}

inline bool writeCsvFile(QString const& path, CsvRows const& rows, QString* errorMessage = nullptr)
{
    return CsvFile::write(path, rows, errorMessage);
}

} // namespace tolvu

#endif
