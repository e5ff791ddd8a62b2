/*
 * Tests the CSV reader and writer through real files in a fresh temporary folder. Each test writes
 * bytes, runs readCsvFile or writeCsvFile, and compares the rows, the error message or the written
 * bytes. The data-driven pairs list their cases as table rows, so a new case is one newRow line.
 * Reading starts from a non-empty row list to show that a call replaces its output rather than
 * appending to it.
 */
#include "support/TestSupport.h"
#include "tolvu/CsvFile.h"
#include "tolvu/TaskProgress.h"
#include <QTemporaryDir>
#include <QtTest>

using tolvu::CsvRows;

/// The CSV reader and writer: what spreadsheet programs write is read field for field, what is not
/// a table of equal rows is refused whole, and what is written reads back the same.
class TestCsv : public QObject {
    Q_OBJECT
private slots:
    void init();
    void read_data();
    void read();
    void refused_data();
    void refused();
    void missingFileIsRefused();
    void cancelledParseGivesNoRows();
    void writtenForm();
    void formulasAreWrittenAsText_data();
    void formulasAreWrittenAsText();
    void roundTrip_data();
    void roundTrip();
    void failedWriteKeepsThePreviousFile();

private:
    QString write(QByteArray const& bytes);

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestCsv::init()
{
    // A new folder for each test function, created in init(), so files from one case never feed
    // another.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

QString TestCsv::write(QByteArray const& bytes)
{
    QString const path = dir_->filePath(QStringLiteral("in.csv"));
    // Every call reuses in.csv and overwrites the previous case's bytes.
    testsupport::writeFile(path, bytes);
    return path;
}

void TestCsv::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CsvRows>("rows");
    QTest::newRow("plain, last row without line break")
        << QByteArray("a,b\nc,d") << CsvRows { { "a", "b" }, { "c", "d" } };
    // A line break ends the current row; at the very end of the file it does not start an empty
    // one.
    QTest::newRow("one final line break adds nothing")
        << QByteArray("a,b\nc,d\n") << CsvRows { { "a", "b" }, { "c", "d" } };
    QTest::newRow("doubled quotes and a comma inside quotes")
        << QByteArray("\"say \"\"hi\"\", then go\",x") << CsvRows { { "say \"hi\", then go", "x" } };
    QTest::newRow("quoted field spanning lines")
        << QByteArray("\"line 1\nline 2\",x\ny,z") << CsvRows { { "line 1\nline 2", "x" }, { "y", "z" } };
    // Spaces around fields are data, not padding.
    QTest::newRow("nothing trimmed") << QByteArray(" a , b ") << CsvRows { { " a ", " b " } };
    QTest::newRow("empty fields") << QByteArray(",\n\"\",") << CsvRows { { "", "" }, { "", "" } };
    // The quotes in a"b,c"d switch quoting on and off and are dropped; the comma between them
    // stays in the field.
    QTest::newRow("quote outside quotes toggles") << QByteArray("a\"b,c\"d,e") << CsvRows { { "ab,cd", "e" } };
    QTest::newRow("UTF-8 text") << QByteArray("caf\xc3\xa9,\xf0\x9f\x98\x80") << CsvRows { { "café", "😀" } };
    // The shape of a spreadsheet program's CSV export: byte order mark, CR LF line ends (also inside
    // a quoted field), quotes only where needed, a final CR LF.
    QTest::newRow("spreadsheet export") << QByteArray(
        "\xef\xbb\xbfkw,snippet,name\r\nsig,\"Best regards,\r\nAnn \"\"A\"\" Lee\",Signature\r\n"
        "addr,1 Main St,\r\n")
                                        << CsvRows { { "kw", "snippet", "name" },
                                               { "sig", "Best regards,\nAnn \"A\" Lee", "Signature" },
                                               { "addr", "1 Main St", "" } };
    // The apostrophe a spreadsheet shows as the mark of text before a formula character, and only there.
    QTest::newRow("apostrophes that mark text")
        << QByteArray("'=1,'-x,''+y,'a,'\n") << CsvRows { { "=1", "-x", "'+y", "'a", "'" } };
    // Only CR LF ends a line; a CR on its own is ordinary text.
    QTest::newRow("a lone CR stays in the field") << QByteArray("a\rb,\"c\rd\"") << CsvRows { { "a\rb", "c\rd" } };
    // Quoted and unquoted pieces join into one field. Trace: x, then a comma, a doubled quote, b,
    // CR LF and c from inside the quotes, then d. The CR LF inside quotes becomes a single line
    // break.
    QTest::newRow("one field from many pieces") << QByteArray("x\"a,\"\"b\r\nc\"d,e")
                                                << CsvRows { { "xa,\"b\nc"
                                                               "d",
                                                       "e" } };
    // An invalid byte spoils only its own field, which gets the replacement character; the next
    // field still decodes.
    QTest::newRow("invalid UTF-8 in one field only")
        << QByteArray("a\xff,b\nc,\xc3\xa9") << CsvRows { { "a\uFFFD", "b" }, { "c", "é" } };
    QTest::newRow("spreadsheet export, last row without line break")
        << QByteArray("\xef\xbb\xbf\"a\",\"b\"\r\n\"c\",\"d\"") << CsvRows { { "a", "b" }, { "c", "d" } };
}

void TestCsv::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(CsvRows, rows);
    // Seeded with a stale row, so the comparison fails if the reader appends instead of replacing.
    CsvRows read { { "left over" } };
    QString error;
    QVERIFY2(tolvu::readCsvFile(write(bytes), read, &error), qPrintable(error));
    QCOMPARE(read, rows);
}

void TestCsv::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QString const empty = QStringLiteral("The CSV file is empty.");
    // The message names the first row that differs from the first one, by the line it starts on.
    auto unequal = [](int line, int columns, int firstColumns) {
        return QStringLiteral("Not all rows in the CSV file have the same number of columns: line %1 has %2, "
                              "line 1 has %3.")
            .arg(line)
            .arg(columns)
            .arg(firstColumns);
    };
    QTest::newRow("empty file") << QByteArray() << empty;
    QTest::newRow("byte order mark only") << QByteArray("\xef\xbb\xbf") << empty;
    QTest::newRow("3 and 4 columns") << QByteArray("a,b,c\na,b,c,d\n") << unequal(2, 4, 3);
    QTest::newRow("two final line breaks") << QByteArray("a,b,c\nd,e,f\n\n") << unequal(3, 1, 3);
    QTest::newRow("blank line among rows") << QByteArray("a,b\n\nc,d") << unequal(2, 1, 2);
    QTest::newRow("row after a field spanning lines") << QByteArray("a,\"b\nb\nb\"\nc,d,e") << unequal(4, 3, 2);
    // Everything after an unmatched quote would otherwise become one field, rows and all.
    QTest::newRow("quote never closed")
        << QByteArray("a,\"b\"\nc,d\ne,\"f\ng,h")
        << QStringLiteral("The CSV file has a quoted field that is not closed: it starts on line 3.");
    QTest::newRow("two final CR LF") << QByteArray("a,b\r\nc,d\r\n\r\n") << unequal(3, 1, 2);
}

void TestCsv::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    CsvRows rows { { "left over" } };
    QString message;
    QVERIFY(!tolvu::readCsvFile(write(bytes), rows, &message));
    QCOMPARE(message, error);
    // A refused file leaves no partial rows, and the stale row is cleared as well.
    QVERIFY(rows.isEmpty());
}

void TestCsv::missingFileIsRefused()
{
    QString const path = dir_->filePath(QStringLiteral("missing.csv"));
    CsvRows rows;
    QString message;
    QVERIFY(!tolvu::readCsvFile(path, rows, &message));
    QCOMPARE(message, QStringLiteral("Could not open file '%1' for reading.").arg(path));
}

void TestCsv::cancelledParseGivesNoRows()
{
    tolvu::TaskProgress progress;
    progress.cancel();
    CsvRows rows { { "left over" } };
    QString error;
    // parseUtf8 works on text in memory, and the progress is cancelled before the call.
    QVERIFY(!tolvu::CsvFile::parseUtf8("a,b\nc,d\n", rows, &error, &progress));
    QVERIFY(rows.isEmpty());
    QCOMPARE(error, QStringLiteral("Reading the file was cancelled."));
}

void TestCsv::writtenForm()
{
    QString const path = dir_->filePath(QStringLiteral("out.csv"));
    QVERIFY(tolvu::writeCsvFile(path, { { "a", "say \"hi\"" }, { "x,y", "" } }));
    // Every field is quoted and each quote is doubled. Rows are joined by a single LF, and the
    // last row has no line break.
    QCOMPARE(testsupport::readFile(path), QByteArray("\"a\",\"say \"\"hi\"\"\"\n\"x,y\",\"\""));
}

void TestCsv::formulasAreWrittenAsText_data()
{
    // A spreadsheet runs these as formulas, quotes or not, unless an apostrophe marks them as text.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("written");
    // The apostrophe goes inside the quotes, and the reader strips it again, as in "apostrophes
    // that mark text".
    QTest::newRow("=") << "=cmd|' /C calc'!A0" << QByteArray("\"'=cmd|' /C calc'!A0\"");
    QTest::newRow("+") << "+SUM(1,2)" << QByteArray("\"'+SUM(1,2)\"");
    QTest::newRow("-") << "-1" << QByteArray("\"'-1\"");
    QTest::newRow("@") << "@SUM(A1)" << QByteArray("\"'@SUM(A1)\"");
    // A leading tab or carriage return is marked too.
    QTest::newRow("tab") << "\t=1" << QByteArray("\"'\t=1\"");
    QTest::newRow("carriage return") << "\r=1" << QByteArray("\"'\r=1\"");
    // The user's own apostrophe before a formula character gets one more, so it reads back.
    QTest::newRow("apostrophe and =") << "'=1" << QByteArray("\"''=1\"");
    QTest::newRow("apostrophes and -") << "''-1" << QByteArray("\"'''-1\"");
    // An apostrophe before anything but a formula character is written as it is, and the reader
    // keeps it.
    QTest::newRow("apostrophe and text") << "'tis" << QByteArray("\"'tis\"");
    QTest::newRow("only apostrophes") << "''" << QByteArray("\"''\"");
    // Only the first character decides.
    QTest::newRow("formula character later") << "a=b" << QByteArray("\"a=b\"");
}

void TestCsv::formulasAreWrittenAsText()
{
    QFETCH(QString, field);
    QFETCH(QByteArray, written);
    QString const path = dir_->filePath(QStringLiteral("out.csv"));
    QVERIFY(tolvu::writeCsvFile(path, { { field, QStringLiteral("x") } }));
    // The field is written before x, so the expected bytes end with a comma and the quoted x.
    QCOMPARE(testsupport::readFile(path), written + ",\"x\"");
    CsvRows read;
    QVERIFY(tolvu::readCsvFile(path, read));
    // Reading back gives the user's text exactly, so marking on write and unmarking on read undo
    // each other.
    QCOMPARE(read, (CsvRows { { field, QStringLiteral("x") } }));
}

void TestCsv::roundTrip_data()
{
    QTest::addColumn<CsvRows>("rows");
    QTest::newRow("line breaks, quotes, commas")
        << CsvRows { { "kw", "line 1\nline 2\n", "n" }, { "\"quoted\"", "a, b, \"c\"", "" } };
    QTest::newRow("leading and trailing spaces") << CsvRows { { " a", "b ", "  " } };
    // A single empty field is written as a pair of quotes; unquoted, it would be an empty file,
    // which the reader refuses.
    QTest::newRow("one empty field") << CsvRows { { "" } };
}

void TestCsv::roundTrip()
{
    QFETCH(CsvRows, rows);
    QString const path = dir_->filePath(QStringLiteral("out.csv"));
    QVERIFY(tolvu::writeCsvFile(path, rows));
    CsvRows read;
    QVERIFY(tolvu::readCsvFile(path, read));
    QCOMPARE(read, rows);
}

void TestCsv::failedWriteKeepsThePreviousFile()
{
    QString const folder = dir_->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    QString const path = folder + QStringLiteral("/out.csv");
    QVERIFY(tolvu::writeCsvFile(path, { { "before" } }));
    // The folder loses its write permission while out.csv itself stays writable. The test expects
    // the second write to fail anyway and the old content to stay.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString message;
    bool const written = tolvu::writeCsvFile(path, { { "after" } }, &message);
    // Restored before any check, because a failing QCOMPARE returns at once and would leave a
    // folder the temporary directory cannot clean up.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // An account that ignores permissions writes anyway; then the case proves nothing and is
    // skipped.
    if (written)
        QSKIP("The folder stays writable (running with privileges that ignore permissions)");
    // The message shows the path with native separators.
    QCOMPARE(message, QStringLiteral("Could not open file '%1' for writing.").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(testsupport::readFile(path), QByteArray("\"before\""));
}

// No widgets are used, so a core application suffices.
QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
