/*
 * Collects every relative link in the user-guide.md and wayland.md documents as a data row, then
 * checks that the linked file exists and, for a link with a fragment, that
 * UserGuide::headingForAnchor finds a heading for it in the target. A third test fixes how
 * UserGuide::section cuts out a section and how anchorOf turns a heading into an anchor.
 */
#include "ui/UserGuide.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

// The documents the Help menu shows link to their own headings and to each other; a heading
// renamed without its links leaves a link that leads nowhere in the help window.
class TestUserGuide : public QObject {
    Q_OBJECT
private slots:
    void everyLinkLeadsSomewhere_data();
    void everyLinkLeadsSomewhere();
    void sectionEndsAtTheNextHeading();
};

namespace {

QString documentPath(QString const& name)
{
    // VARNEL_SOURCE_DIR is a string literal joined at compile time, so the documents are read from
    // the source tree.
    return QStringLiteral(VARNEL_SOURCE_DIR "/docs/") + name;
}

} // namespace

void TestUserGuide::everyLinkLeadsSomewhere_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("link");
    // Captures a Markdown link's target: the text between "](" and ")" with no whitespace in it.
    static QRegularExpression const link(QStringLiteral("\\]\\(([^)\\s]+)\\)"));
    for (QString const& name : { QStringLiteral("user-guide.md"), QStringLiteral("wayland.md") }) {
        QString const markdown = UserGuide::read(documentPath(name)).value_or(QString());
        QVERIFY2(!markdown.isEmpty(), qPrintable(name));
        for (auto it = link.globalMatch(markdown); it.hasNext();) {
            QString const target = it.next().captured(1);
            // Links with a scheme are left out; only links between the documents are checked.
            if (!target.contains(QStringLiteral("://")))
                QTest::newRow(qPrintable(name + QStringLiteral(" → ") + target)) << name << target;
        }
    }
}

void TestUserGuide::everyLinkLeadsSomewhere()
{
    QFETCH(QString, document);
    QFETCH(QString, link);
    qsizetype const hash = link.indexOf(QLatin1Char('#'));
    QString const file = hash < 0 ? link : link.left(hash);
    // A link that is only "#anchor" leaves file empty and points into the same document.
    QString const target = documentPath(file.isEmpty() ? document : file);
    QVERIFY2(QFileInfo::exists(target), qPrintable(target));
    if (hash >= 0) {
        QString const markdown = UserGuide::read(target).value_or(QString());
        QVERIFY(!UserGuide::headingForAnchor(markdown, link.mid(hash + 1)).isEmpty());
    }
}

void TestUserGuide::sectionEndsAtTheNextHeading()
{
    QString const markdown = QStringLiteral("# Guide\nintro\n## One\nfirst\n### Detail\nmore\n## Two\nsecond\n");
    // One runs through its subheading ### Detail up to ## Two, without the newline before it; Two
    // runs to the end and keeps its trailing newline; an absent heading gives an empty string.
    QCOMPARE(UserGuide::section(markdown, QStringLiteral("One")), QStringLiteral("## One\nfirst\n### Detail\nmore"));
    QCOMPARE(UserGuide::section(markdown, QStringLiteral("Two")), QStringLiteral("## Two\nsecond\n"));
    QCOMPARE(UserGuide::section(markdown, QStringLiteral("Three")), QString());
    // Lower-cased, spaces turned to hyphens and the colon dropped.
    QCOMPARE(UserGuide::anchorOf(QStringLiteral("Pasted or typed: the sensitive applications")),
        QStringLiteral("pasted-or-typed-the-sensitive-applications"));
}

QTEST_MAIN(TestUserGuide)
#include "tst_userguide.moc"
