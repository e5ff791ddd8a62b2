#include "tolvu/CsvFile.h"
#include "tolvu/AtomicFileSave.h"
#include "tolvu/FileBytes.h"
#include "tolvu/TaskProgress.h"
#include <QDir>
#include <QFile>

namespace tolvu {

namespace {

QChar const quote = QLatin1Char('"');
QChar const comma = QLatin1Char(',');
QChar const lineBreak = QLatin1Char('\n');
QChar const apostrophe = QLatin1Char('\'');

/// Whether a spreadsheet would read the field as a formula, once the apostrophes that mark text
/// are taken off its start.
bool looksLikeFormulaAfterApostrophes(QString const& field)
{
    static QString const formulaStarts = QStringLiteral("=+-@\t\r");
    qsizetype start = 0;
    while (start < field.size() && field[start] == apostrophe)
        ++start;
    return start < field.size() && formulaStarts.contains(field[start]);
}

QString spreadsheetSafeField(QString const& field)
{
    return looksLikeFormulaAfterApostrophes(field) ? apostrophe + field : field;
}

/// Undoes spreadsheetSafeField().
QString fieldFromSpreadsheet(QString field)
{
    if (field.startsWith(apostrophe) && looksLikeFormulaAfterApostrophes(field))
        field.remove(0, 1);
    return field;
}

bool fail(QString* errorMessage, QString const& message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

char const quoteByte = '"';
char const commaByte = ',';
char const lineBreakByte = '\n';
char const carriageReturnByte = '\r';
QByteArrayView const byteOrderMark("\xEF\xBB\xBF");
qsizetype const bytesBetweenReports = 1024 * 1024;

/// Reads rows from UTF-8 bytes, one byte at a time with one byte of look-ahead; quotes, commas and
/// line breaks are ASCII, so they never occur inside a multi-byte character. A byte order mark and
/// CR LF line ends, as spreadsheet programs write them, read like plain UTF-8 with LF (also inside
/// quotes). A field is decoded only once it is complete, and straight from the input when nothing
/// inside it needs undoing, so a long field is never held twice as bytes.
class CsvParser {
public:
    CsvParser(QByteArrayView bytes, TaskProgress* progress, qint64 progressBase)
        : bytes_(bytes)
        , progress_(progress)
        , progressBase_(progressBase)
    {
    }

    /// False when the work was cancelled; the rows are incomplete then.
    bool run()
    {
        qsizetype const start = bytes_.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
        segmentStart_ = start;
        qsizetype nextReport = start;
        for (qsizetype i = start; i < bytes_.size(); ++i) {
            if (i >= nextReport) {
                if (isCancelled(progress_))
                    return false;
                if (progress_)
                    progress_->setDone(progressBase_ + i);
                nextReport = i + bytesBetweenReports;
            }
            i += take(i);
        }
        // A last row without a final line break still counts; a final line break adds nothing.
        if (pending_)
            endRow(bytes_.size(), bytes_.size());
        return true;
    }

    CsvRows takeRows() { return std::move(rows_); }
    /// The text ended inside quotes: whatever followed the opening quote was taken into one field.
    bool endedInQuotes() const { return inQuotes_; }
    /// The line (from 1) on which the last opened quote stands.
    int openQuoteLine() const { return quoteLine_; }
    /// The line (from 1) on which each row starts.
    QList<int> const& rowLines() const { return rowLines_; }

private:
    char at(qsizetype i) const { return i < bytes_.size() ? bytes_[i] : '\0'; }

    /// Consumes the byte at `i`; gives 1 when the look-ahead byte was consumed too.
    int take(qsizetype i)
    {
        if (!pending_)
            rowLines_.append(line_);
        pending_ = true;
        char const c = at(i);
        char const next = at(i + 1);
        if (c == carriageReturnByte && next == lineBreakByte) {
            takeLineBreak(i, i + 2);
            return 1;
        }
        if (c == lineBreakByte) {
            takeLineBreak(i, i + 1);
            return 0;
        }
        if (inQuotes_ && c == quoteByte && next == quoteByte) {
            skip(i + 1, i + 2); // the first quote stays in the field
            return 1;
        }
        if (c == quoteByte) {
            inQuotes_ = !inQuotes_;
            quoteLine_ = line_;
            skip(i, i + 1);
        } else if (!inQuotes_ && c == commaByte) {
            endField(i, i + 1);
        }
        return 0;
    }

    /// A line break spanning the bytes from `begin` to `end` (LF, or CR LF read as LF).
    void takeLineBreak(qsizetype begin, qsizetype end)
    {
        if (!inQuotes_)
            endRow(begin, end);
        else if (end - begin == 2)
            skip(begin, begin + 1); // the field keeps the LF only
        ++line_;
    }

    /// Leaves the bytes from `begin` to `end` out of the field being read.
    void skip(qsizetype begin, qsizetype end)
    {
        appendSegment(begin);
        segmentStart_ = end;
    }

    void appendSegment(qsizetype end)
    {
        QByteArrayView const piece = bytes_.sliced(segmentStart_, end - segmentStart_);
        segmentStart_ = end;
        if (piece.isEmpty())
            return;
        if (!buffered_ && single_.isEmpty()) {
            single_ = piece;
            return;
        }
        if (!buffered_) {
            buffer_ = single_.toByteArray();
            buffered_ = true;
        }
        buffer_.append(piece);
    }

    void endField(qsizetype begin, qsizetype end)
    {
        appendSegment(begin);
        segmentStart_ = end;
        row_.append(fieldFromSpreadsheet(QString::fromUtf8(buffered_ ? QByteArrayView(buffer_) : single_)));
        buffer_ = QByteArray();
        single_ = QByteArrayView();
        buffered_ = false;
    }

    void endRow(qsizetype begin, qsizetype end)
    {
        endField(begin, end);
        rows_.append(std::move(row_));
        row_ = QStringList();
        pending_ = false;
    }

    QByteArrayView bytes_;
    TaskProgress* progress_;
    qint64 progressBase_;
    qsizetype segmentStart_ = 0;
    /// The field's bytes while they are one piece of the input; copied into buffer_ once a second
    /// piece follows.
    QByteArrayView single_;
    QByteArray buffer_;
    bool buffered_ = false;
    CsvRows rows_;
    QStringList row_;
    bool inQuotes_ = false;
    bool pending_ = false;
    int line_ = 1;
    int quoteLine_ = 0;
    QList<int> rowLines_;
};

QString quotedField(QString field)
{
    return quote + field.replace(quote, QStringLiteral("\"\"")) + quote;
}

} // namespace

bool CsvFile::read(QString const& path, CsvRows& rows, QString* errorMessage, TaskProgress* progress)
{
    rows.clear();
    QByteArray bytes;
    // Reading and parsing count as one half each.
    FileBytes::Result const result = FileBytes::read(path, bytes, errorMessage, progress, 2);
    if (result == FileBytes::Result::Cancelled)
        return fail(errorMessage, cancelledText());
    if (result != FileBytes::Result::Read)
        return false;
    return parseUtf8(bytes, rows, errorMessage, progress, bytes.size());
}

bool CsvFile::parse(QString const& text, CsvRows& rows, QString* errorMessage)
{
    return parseUtf8(text.toUtf8(), rows, errorMessage);
}

bool CsvFile::parseUtf8(
    QByteArrayView bytes, CsvRows& rows, QString* errorMessage, TaskProgress* progress, qint64 progressBase)
{
    rows.clear();
    CsvParser parser(bytes, progress, progressBase);
    if (!parser.run())
        return fail(errorMessage, cancelledText());
    CsvRows parsed = parser.takeRows();
    if (parser.endedInQuotes())
        return fail(errorMessage,
            tr("The CSV file has a quoted field that is not closed: it starts on line %1.")
                .arg(parser.openQuoteLine()));
    if (parsed.isEmpty())
        return fail(errorMessage, tr("The CSV file is empty."));
    qsizetype const columns = parsed.front().size();
    for (qsizetype row = 0; row < parsed.size(); ++row)
        if (parsed[row].size() != columns)
            return fail(errorMessage,
                tr("Not all rows in the CSV file have the same number of columns: line %1 has %2, line %3 has %4.")
                    .arg(parser.rowLines().value(row))
                    .arg(parsed[row].size())
                    .arg(parser.rowLines().value(0))
                    .arg(columns));
    rows = std::move(parsed);
    return true;
}

QString CsvFile::cancelledText()
{
    return tr("Reading the file was cancelled.");
}

QString CsvFile::toText(CsvRows const& rows)
{
    QStringList lines;
    for (QStringList const& row : rows) {
        QStringList fields;
        for (QString const& field : row)
            fields.append(quotedField(spreadsheetSafeField(field)));
        lines.append(fields.join(comma));
    }
    return lines.join(lineBreak);
}

bool CsvFile::write(QString const& path, CsvRows const& rows, QString* errorMessage)
{
    AtomicFileSave::Result const result = AtomicFileSave::save(path, toText(rows).toUtf8(), AtomicFileSave::Text);
    if (result.outcome == AtomicFileSave::Outcome::NotOpened)
        return fail(errorMessage, tr("Could not open file '%1' for writing.").arg(QDir::toNativeSeparators(path)));
    if (!result.saved())
        return fail(
            errorMessage, tr("An error occurred while writing data to '%1'.").arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace tolvu
