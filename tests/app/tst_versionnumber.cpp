/*
 * Checks VersionNumber's parsing of "major.minor" text and its ordering. Only exactly two
 * non-negative decimal parts that fit in an int are accepted. Any other text gives major and minor
 * of -1, an invalid number and an empty text form.
 */
#include "data/AppPaths.h"
#include "data/VersionNumber.h"
#include <QtTest>

class TestVersionNumber : public QObject {
    Q_OBJECT
private slots:
    void parsing_data();
    void parsing();
    void ordering();
};

void TestVersionNumber::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("textForm");
    QTest::newRow("14.0") << "14.0" << 14 << 0 << "14.0";
    // "007.10" gives 7 and 10; toString writes the numbers back without the leading zeros.
    QTest::newRow("leading zeros") << "007.10" << 7 << 10 << "7.10";
    QTest::newRow("no minor") << "14" << -1 << -1 << "";
    QTest::newRow("third part") << "14.0.1" << -1 << -1 << "";
    QTest::newRow("leading space") << " 14.0" << -1 << -1 << "";
    QTest::newRow("trailing newline") << "14.0\n" << -1 << -1 << "";
    QTest::newRow("letters") << "a.b" << -1 << -1 << "";
    QTest::newRow("empty") << "" << -1 << -1 << "";
    QTest::newRow("negative") << "-1.0" << -1 << -1 << "";
    // A major part beyond the int range is rejected rather than wrapped.
    QTest::newRow("too big for int") << "99999999999.1" << -1 << -1 << "";
}

void TestVersionNumber::parsing()
{
    QFETCH(QString, text);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, textForm);
    VersionNumber const version = VersionNumber::fromString(text);
    QCOMPARE(version.major(), major);
    QCOMPARE(version.minor(), minor);
    // Validity follows major >= 0 in every row.
    QCOMPARE(version.isValid(), major >= 0);
    QCOMPARE(version.toString(), textForm);
}

void TestVersionNumber::ordering()
{
    QVERIFY(VersionNumber(14, 0) > VersionNumber(13, 9));
    QVERIFY(VersionNumber(14, 1) > VersionNumber(14, 0));
    QVERIFY(VersionNumber(14, 0) == VersionNumber::fromString(QStringLiteral("14.0")));
    // The program's own version must read 14.0.
    QCOMPARE(applicationVersion().toString(), QStringLiteral("14.0"));
    // A negative minor alone is enough for an empty text form.
    QVERIFY(VersionNumber(14, -1).toString().isEmpty());
}

QTEST_GUILESS_MAIN(TestVersionNumber)
#include "tst_versionnumber.moc"
