// Writes combo lists of 10,000 and 100,000 combos in 50 groups with snippets of realistic sizes,
// then prints the time to save each, the time to load it (directly, and through a QJsonDocument as
// a file of unexpected shape is read) and the resident memory after loading. The load runs in a
// fresh child process so that its memory figure is not inflated by the list that was generated.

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
#include <functional>
#include <vector>

namespace {

int const groupCount = 50;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

/// Fewer runs for the large list, whose single run takes long enough to be steady.
int repeatsFor(qsizetype comboCount)
{
    return comboCount > 10000 ? 3 : 7;
}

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

/// Runs `operation` several times and prints the median time; false when a run fails.
bool printMedianTime(QString const& what, int repeats, std::function<bool(QString*)> const& operation)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        if (!operation(&error)) {
            out() << what << " failed: " << error << Qt::endl;
            return false;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    out() << "  " << what << ": median " << QString::number(times[times.size() / 2], 'f', 1) << " ms (min "
          << QString::number(times.front(), 'f', 1) << ", max " << QString::number(times.back(), 'f', 1) << ") over "
          << repeats << " runs" << Qt::endl;
    return true;
}

/// Resident set size of this process in MiB, from the kernel's process status (Linux only).
QString residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("n/a");
    for (QByteArray const& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return QString::number(line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0, 'f', 1)
                + QStringLiteral(" MiB");
    return QStringLiteral("n/a");
}

int loadInThisProcess(QString const& path)
{
    QString const before = residentMemory();
    int const repeats = 5;
    ComboList list;
    // The memory figure is taken after the direct load, the way the application loads its file.
    if (!printMedianTime(QStringLiteral("load through QJsonDocument"), repeats, [&](QString* error) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly)
                && list.readFromJsonDocument(QJsonDocument::fromJson(file.readAll()), nullptr, error);
        }))
        return 1;
    if (!printMedianTime(
            QStringLiteral("load"), repeats, [&](QString* error) { return list.load(path, nullptr, error); }))
        return 1;
    out() << "  loaded: " << list.size() << " combos, " << list.groupList().size() << " groups" << Qt::endl;
    out() << "  resident memory: " << before << " before loading, " << residentMemory() << " after loading" << Qt::endl;
    return 0;
}

int saveAndMeasure(QString const& program, int comboCount)
{
    QString const path = QDir::home().filePath(QStringLiteral("comboList.json"));
    ComboList list;
    fill(list, comboCount);
    out() << comboCount << " combos in " << groupCount << " groups:" << Qt::endl;
    if (!printMedianTime(QStringLiteral("save"), repeatsFor(comboCount),
            [&](QString* error) { return list.save(path, true, error); }))
        return 1;
    out() << "  file: " << QFileInfo(path).size() / 1024 << " KiB" << Qt::endl;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(program, { QStringLiteral("--load"), path });
    child.waitForFinished(-1);
    QFile::remove(path);
    return child.exitCode();
}

} // namespace

int main(int argc, char* argv[])
{
    BenchmarkFolders const folders;
    QCoreApplication app(argc, argv);
    QStringList const arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--load"))
        return loadInThisProcess(arguments[2]);
    for (int const comboCount : { 10000, 100000 })
        if (int const result = saveAndMeasure(QCoreApplication::applicationFilePath(), comboCount))
            return result;
    return 0;
}
