/*
 * Reads and writes the clipboard's text format: UTF-16 code units in host byte order, ended by one
 * zero unit. The read rows feed awkward byte arrays to the reader and expect the text before the
 * first zero unit. The write rows check that writing gives the units plus exactly one zero unit,
 * and that reading those bytes gives the text back.
 */
#include "platform/UnicodeTextFormat.h"
#include <QtTest>

/// The clipboard's text format as the engine, the back ends and the fake read and write it.
class TestUnicodeTextFormat : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void writeThenRead_data();
    void writeThenRead();
};

namespace {

QByteArray units(QString const& text)
{
    // The raw code units of the text, two bytes each, with no terminator: "abc" gives six bytes.
    return QByteArray(reinterpret_cast<char const*>(text.utf16()), text.size() * 2);
}

// One zero code unit: the terminator that writing appends and that reading stops at.
QByteArray const kZeroUnit(2, '\0');

} // namespace

void TestUnicodeTextFormat::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("terminated") << units(QStringLiteral("abc")) + kZeroUnit << QStringLiteral("abc");
    QTest::newRow("no terminator") << units(QStringLiteral("abc")) << QStringLiteral("abc");
    // Reading ends at the first zero unit, so the units of "old" after it are ignored.
    QTest::newRow("stale bytes after the terminator")
        << units(QStringLiteral("ab")) + kZeroUnit + units(QStringLiteral("old")) << QStringLiteral("ab");
    // The five bytes hold two whole units and half of a third; the half unit yields no character.
    QTest::newRow("odd last byte dropped") << units(QStringLiteral("ab")) + QByteArray("x") << QStringLiteral("ab");
    QTest::newRow("only the terminator") << kZeroUnit << QString();
    QTest::newRow("nothing") << QByteArray() << QString();
}

void TestUnicodeTextFormat::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(platform::textFromUnicodeTextFormat(bytes), text);
}

void TestUnicodeTextFormat::writeThenRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QStringLiteral("Hello");
    QTest::newRow("surrogate pair and accents") << QStringLiteral("caf\u00e9 \U0001F600");
    QTest::newRow("empty") << QString();
}

void TestUnicodeTextFormat::writeThenRead()
{
    QFETCH(QString, text);
    QByteArray const bytes = platform::unicodeTextFormatBytes(text);
    QCOMPARE(bytes, units(text) + kZeroUnit);
    QCOMPARE(platform::textFromUnicodeTextFormat(bytes), text);
}

QTEST_GUILESS_MAIN(TestUnicodeTextFormat)
#include "tst_unicodetextformat.moc"
