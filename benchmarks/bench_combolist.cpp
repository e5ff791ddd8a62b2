// Writes combo lists of 10,000 and 100,000 combos in 50 groups with snippets of realistic sizes,
// then prints the time to save each, the time to load it (directly, and through a QJsonDocument as
// a file of unexpected shape is read) and the resident memory after loading. Each load runs in a
// fresh child process, as the application loads its file once after its start, so that neither
// the list that was generated nor an earlier load changes its figures.

#include "BenchmarkFolders.h"
#include "data/ComboList.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

int const groupCount = 50;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

int const repeats = 5;

/// Mostly one-liners (signatures, addresses, phrases), some paragraphs, a few long templates.
int snippetLength(QRandomGenerator& random)
{
    int const kind = int(random.bounded(100));
    if (kind < 70)
        return 10 + int(random.bounded(190));
    if (kind < 95)
        return 200 + int(random.bounded(1300));
    return 1500 + int(random.bounded(6500));
}

QString text(QRandomGenerator& random, int length)
{
    static QString const words = QStringLiteral(
        "the quick brown fox jumps over lazy dog regards meeting thanks please find attached invoice #{date} "
        "address street\nphone #{clipboard} ");
    QString result;
    result.reserve(length);
    while (result.size() < length)
        result += words.mid(int(random.bounded(words.size() - 10)), 10);
    result.truncate(length);
    return result;
}

void fill(ComboList& list, int comboCount)
{
    QRandomGenerator random(20240131);
    for (int i = 0; i < groupCount; ++i)
        list.groupList().append(
            Group::create(QStringLiteral("Group %1").arg(i), QStringLiteral("Group number %1").arg(i)));
    for (int i = 0; i < comboCount; ++i) {
        SpCombo const combo = Combo::create(QStringLiteral("Combo %1").arg(i), QStringLiteral("kw%1").arg(i),
            text(random, snippetLength(random)), i % 4 ? QString() : text(random, 40), MatchingMode(i % 3),
            CaseSensitivity(i % 3), i % 10 != 0);
        combo->setGroup(list.groupList()[i % groupCount]);
        list.pushBack(combo);
    }
}

QString median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return QStringLiteral("median %1 (min %2, max %3)")
        .arg(values[values.size() / 2], 0, 'f', 1)
        .arg(values.front(), 0, 'f', 1)
        .arg(values.back(), 0, 'f', 1);
}

/// Resident set size of this process in MiB, from the kernel's process status (Linux only).
double residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray const& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

/// One load, the way the application loads its file once after its start: prints the time in ms
/// and the resident memory before and after in MiB.
int loadInThisProcess(QString const& path, bool throughDocument)
{
    double const before = residentMemory();
    ComboList list;
    QElapsedTimer timer;
    timer.start();
    QString error;
    bool loaded = false;
    if (throughDocument) {
        QFile file(path);
        loaded = file.open(QIODevice::ReadOnly)
            && list.readFromJsonDocument(QJsonDocument::fromJson(file.readAll()), nullptr, &error);
    } else {
        loaded = list.load(path, nullptr, &error);
    }
    double const milliseconds = double(timer.nsecsElapsed()) / 1e6;
    if (!loaded) {
        out() << "load failed: " << error << Qt::endl;
        return 1;
    }
    out() << milliseconds << ' ' << before << ' ' << residentMemory() << ' ' << list.size() << Qt::endl;
    return 0;
}

/// Loads the file in a fresh process each time; false when a load fails.
bool printLoads(QString const& program, QString const& path, QString const& what, QString const& option)
{
    std::vector<double> times, memory;
    double memoryBefore = 0;
    for (int i = 0; i < repeats; ++i) {
        QProcess child;
        child.start(program, { option, path });
        child.waitForFinished(-1);
        QList<QByteArray> const figures = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || figures.size() != 4) {
            out() << "  " << what << " failed" << Qt::endl;
            return false;
        }
        times.push_back(figures[0].toDouble());
        memoryBefore = figures[1].toDouble();
        memory.push_back(figures[2].toDouble());
    }
    out() << "  " << what << ": " << median(times) << " ms; resident memory " << QString::number(memoryBefore, 'f', 1)
          << " MiB before, " << median(memory) << " MiB after" << Qt::endl;
    return true;
}

int saveAndMeasure(QString const& program, int comboCount)
{
    QString const path = QDir::home().filePath(QStringLiteral("comboList.json"));
    ComboList list;
    fill(list, comboCount);
    out() << comboCount << " combos in " << groupCount << " groups:" << Qt::endl;
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        if (!list.save(path, true, &error)) {
            out() << "  save failed: " << error << Qt::endl;
            return 1;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    out() << "  save: " << median(times) << " ms; file " << QFileInfo(path).size() / 1024 << " KiB" << Qt::endl;
    bool const loaded = printLoads(program, path, QStringLiteral("load"), QStringLiteral("--load"))
        && printLoads(program, path, QStringLiteral("load through QJsonDocument"), QStringLiteral("--load-document"));
    QFile::remove(path);
    return loaded ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchmarkFolders const folders;
    QCoreApplication app(argc, argv);
    QStringList const arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--load"))
        return loadInThisProcess(arguments[2], false);
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--load-document"))
        return loadInThisProcess(arguments[2], true);
    for (int const comboCount : { 10000, 100000 })
        if (int const result = saveAndMeasure(QCoreApplication::applicationFilePath(), comboCount))
            return result;
    return 0;
}
