/*
 * Checks the German translation catalogues in two ways. First, each .ts file, once lupdate has
 * refreshed a scratch copy of it from the listed source folders, must hold no unfinished or empty
 * translation and the same number of messages as before. Second, the compiled .qm catalogues must
 * sit, non-empty, in the built translations folder.
 */
#include <QProcess>
#include <QXmlStreamReader>
#include <QtTest>

// Every text of the program and of the in-house library has a finished German translation: the
// catalogues are brought up to date with the sources in a scratch copy (as `update_translations`
// would), so a text added without translation fails here, not in front of a German user.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void germanCatalogueIsComplete_data();
    void germanCatalogueIsComplete();
    void builtCataloguesAreBesideTheExecutable();

private:
    /// "context: source" of every message lacking a finished translation.
    static QStringList unfinishedMessages(QString const& tsPath, int& messageCount);
};

// Reads the XML as a stream. A name element sets the current context, a message element adds one
// to the count, and a source element sets the current text. A translation element is a problem
// when it carries any type attribute or trims to empty. messageCount is added to and never reset,
// so callers start it at zero.
QStringList TestTranslations::unfinishedMessages(QString const& tsPath, int& messageCount)
{
    QFile file(tsPath);
    // A file that cannot be read gives a one-item problem list, which fails the comparison with an
    // empty list.
    if (!file.open(QIODevice::ReadOnly))
        return { QStringLiteral("cannot read ") + tsPath };
    QStringList problems;
    QString context;
    QString source;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            ++messageCount;
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            QString const type = xml.attributes().value(QLatin1String("type")).toString();
            QString const text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!type.isEmpty() || text.trimmed().isEmpty())
                problems << QStringLiteral("%1: %2 (%3)").arg(context, source, type.isEmpty() ? "empty" : type);
        }
    }
    // A malformed file adds the parser's error text to the problems.
    if (xml.hasError())
        problems << xml.errorString();
    return problems;
}

void TestTranslations::germanCatalogueIsComplete_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("program") << "varnel_de_DE.ts" << QStringList { "app", "ui", "engine", "data" };
    QTest::newRow("in-house library") << "tolvu_de_DE.ts" << QStringList { "tolvu" };
}

void TestTranslations::germanCatalogueIsComplete()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, folders);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QString const copy = scratch.filePath(catalogue);
    QVERIFY(QFile::copy(QStringLiteral(VARNEL_SOURCE_DIR "/translations/") + catalogue, copy));
    // QFile::copy keeps the source's permissions, which may be read-only, and lupdate has to write
    // the copy.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    int before = 0;
    // The catalogue as it stands must already be complete before lupdate touches it.
    QCOMPARE(unfinishedMessages(copy, before), QStringList());

    // -locations none keeps lupdate from adding source references to the copy; only the folders
    // listed in the row are scanned.
    QStringList arguments { QStringLiteral("-silent"), QStringLiteral("-I"), QStringLiteral(VARNEL_SOURCE_DIR),
        QStringLiteral("-locations"), QStringLiteral("none") };
    for (QString const& folder : folders)
        arguments << QStringLiteral(VARNEL_SOURCE_DIR "/") + folder;
    arguments << QStringLiteral("-ts") << copy;
    QProcess lupdate;
    lupdate.start(QStringLiteral(VARNEL_LUPDATE), arguments);
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);

    int after = 0;
    QStringList const problems = unfinishedMessages(copy, after);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // Equal counts mean lupdate added no new message; a source text missing from the catalogue
    // would raise the count.
    QCOMPARE(after, before);
}

void TestTranslations::builtCataloguesAreBesideTheExecutable()
{
    // Qt's own qtbase catalogue has to be shipped beside the program's two catalogues as well.
    for (char const* name : { "varnel_de_DE.qm", "tolvu_de_DE.qm", "qtbase_de_DE.qm" }) {
        QFileInfo const file(QStringLiteral(VARNEL_BUILT_TRANSLATIONS_DIR "/de_DE/") + QLatin1String(name));
        QVERIFY2(file.isFile() && file.size() > 0, qPrintable(file.filePath()));
    }
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
