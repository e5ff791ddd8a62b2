#include "tolvu/CsvFile.h"
#include "tolvu/AtomicFileSave.h"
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

/// The content as the reader sees it: no byte order mark, and CR LF read as one line break (the
/// file is read in text mode, so a line break inside a quoted field comes out the same way).
QString normalizedText(QByteArray const& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QString(lineBreak));
    return text;
}

/// Reads rows one character at a time with one character of look-ahead.
class CsvParser {
public:
    explicit CsvParser(QString const& text)
        : text_(text)
    {
    }

    CsvRows rows()
    {
        for (qsizetype i = 0; i < text_.size(); ++i) {
            QChar const c = text_[i];
            int const taken = take(c, i + 1 < text_.size() ? text_[i + 1] : QChar());
            if (c == lineBreak)
                ++line_;
            i += taken;
        }
        // A last row without a final line break still counts; a final line break adds nothing.
        if (pending_)
            endRow();
        return rows_;
    }

    /// The text ended inside quotes: whatever followed the opening quote was taken into one field.
    bool endedInQuotes() const { return inQuotes_; }
    /// The line (from 1) on which the last opened quote stands.
    int openQuoteLine() const { return quoteLine_; }
    /// The line (from 1) on which each row starts.
    QList<int> const& rowLines() const { return rowLines_; }

private:
    /// Consumes `c`; gives 1 when the look-ahead character was consumed too.
    int take(QChar c, QChar next)
    {
        if (!pending_)
            rowLines_.append(line_);
        pending_ = true;
        if (inQuotes_ && c == quote && next == quote) {
            field_.append(quote);
            return 1;
        }
        if (c == quote) {
            inQuotes_ = !inQuotes_;
            quoteLine_ = line_;
        } else if (inQuotes_)
            field_.append(c);
        else if (c == comma)
            endField();
        else if (c == lineBreak)
            endRow();
        else
            field_.append(c);
        return 0;
    }

    void endField()
    {
        row_.append(fieldFromSpreadsheet(field_));
        field_.clear();
    }

    void endRow()
    {
        endField();
        rows_.append(row_);
        row_.clear();
        pending_ = false;
    }

    QString const& text_;
    CsvRows rows_;
    QStringList row_;
    QString field_;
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

bool CsvFile::read(QString const& path, CsvRows& rows, QString* errorMessage)
{
    rows.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(errorMessage, tr("Could not open file '%1' for reading.").arg(path));
    return parse(normalizedText(file.readAll()), rows, errorMessage);
}

bool CsvFile::parse(QString const& text, CsvRows& rows, QString* errorMessage)
{
    rows.clear();
    CsvParser parser(text);
    CsvRows parsed = parser.rows();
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
