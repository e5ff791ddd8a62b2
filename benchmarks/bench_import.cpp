// Imports a CSV file whose one snippet is very long (50 MB of text unless `--field-mb N` says
// otherwise) through the import dialog, as a person would: the dialog reads the file when it
// opens, then Import adds the combo and saves the list. Prints, for each step, the longest time the
// window could not draw or react (the longest gap between the ticks of a 5 ms timer), the wall
// time, and the peak resident memory of the whole run. Each run is a fresh child process, so that
// its peak is its own.

#include "BenchmarkFolders.h"
#include "FakeEngineBench.h"
#include "engine/ComboManager.h"
#include "tolvu/widgets/DialogAnswers.h"
#include "ui/ComboImportDialog.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <functional>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

/// A line of /proc/self/status in MiB (Linux only).
double statusMemory(QByteArray const& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray const& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

/// Runs `step` from the event loop while a 5 ms timer ticks; the longest gap between ticks, in ms.
double longestFreeze(std::function<void()> const& step, double* wallMilliseconds)
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longest = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        qint64 const now = clock.nsecsElapsed();
        longest = qMax(longest, now - lastTick);
        lastTick = now;
    });
    ticker.start(5);
    QEventLoop loop;
    QElapsedTimer wall;
    QTimer::singleShot(20, &loop, [&] {
        wall.start();
        step();
        *wallMilliseconds = double(wall.nsecsElapsed()) / 1e6;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
    });
    loop.exec();
    return double(longest) / 1e6;
}

int importInThisProcess(QString const& path)
{
    startFakeEngine();
    ComboManager::instance().comboListRef().ensureCorrectGrouping();
    // Nobody answers: a progress dialog would be recorded and the reading runs to its end.
    tolvu::DialogAnswers answers;
    std::unique_ptr<ComboImportDialog> dialog;
    double openWall = 0;
    double const openFreeze = longestFreeze(
        [&] {
            dialog = std::make_unique<ComboImportDialog>(path, ComboManager::instance().comboListRef().groupList()[0]);
        },
        &openWall);
    double importWall = 0;
    double const importFreeze
        = longestFreeze([&] { dialog->findChild<QPushButton*>(QStringLiteral("buttonImport"))->click(); }, &importWall);
    out() << QStringLiteral("  dialog opens (file read): window frozen at most %1 ms of %2 ms")
                 .arg(openFreeze, 0, 'f', 0)
                 .arg(openWall, 0, 'f', 0)
          << Qt::endl;
    out() << QStringLiteral("  Import (added and saved):  window frozen at most %1 ms of %2 ms")
                 .arg(importFreeze, 0, 'f', 0)
                 .arg(importWall, 0, 'f', 0)
          << Qt::endl;
    out() << QStringLiteral("  combos in the list: %1; peak resident memory %2 MiB")
                 .arg(ComboManager::instance().comboListRef().size())
                 .arg(statusMemory("VmHWM:"), 0, 'f', 0)
          << Qt::endl;
    dialog.reset();
    stopFakeEngine();
    return 0;
}

bool writeCsv(QString const& path, qint64 fieldBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("hi,Hello!,Greeting\nlong,\"");
    QByteArray const line
        = QByteArray("the quick brown fox, \"\"quoted\"\", jumps over the lazy dog.").leftJustified(99) + '\n';
    for (qint64 written = 0; written < fieldBytes; written += line.size())
        file.write(line);
    file.write("\",Long snippet\n");
    return file.error() == QFileDevice::NoError;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchmarkFolders const folders;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList const arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--import"))
        return importInThisProcess(arguments[2]);
    qint64 fieldMegabytes = 50;
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--field-mb"))
        fieldMegabytes = arguments[2].toLongLong();
    QString const path = QDir::home().filePath(QStringLiteral("import.csv"));
    if (!writeCsv(path, fieldMegabytes * 1024 * 1024)) {
        out() << "could not write " << path << Qt::endl;
        return 1;
    }
    out() << "Import of a CSV file with a " << fieldMegabytes << " MiB snippet (offscreen, fake back end):" << Qt::endl;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--import"), path });
    child.waitForFinished(-1);
    QFile::remove(path);
    return child.exitCode();
}
