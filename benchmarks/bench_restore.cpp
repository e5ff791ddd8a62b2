// Prints, by blocks of expansions, what one expansion of a multi-line snippet and the clipboard
// restore after it cost, and what the program holds afterwards: the live QObjects (timers, event
// loops and the like made per expansion and never deleted would show there), the debug log entries
// and the user's clipboard. The fake back end stands in for the system; its pauses take no time, so
// a figure that grows from block to block is something that accumulates in the program itself.

#include "BenchmarkFolders.h"
#include "FakeEngineBench.h"
#include "data/AppPaths.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ClipboardManager.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "platform/fake/FakePlatform.h"
#include "tolvu/DebugLog.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <cstdio>

// Qt's hook table for debugging tools (QtCore exports it; the indices are those of its qhooks_p.h).
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace {

constexpr int kBlockCount = 5;
constexpr int kExpansionsPerBlock = 100;
constexpr int kAddQObjectHook = 3;
constexpr int kRemoveQObjectHook = 4;

std::atomic<long> liveObjects { 0 };

void countAddedObject(QObject*)
{
    ++liveObjects;
}

void countRemovedObject(QObject*)
{
    --liveObjects;
}

void countObjects()
{
    qtHookData[kAddQObjectHook] = reinterpret_cast<quintptr>(&countAddedObject);
    qtHookData[kRemoveQObjectHook] = reinterpret_cast<quintptr>(&countRemovedObject);
}

void addMultiLineCombo(ComboList& list)
{
    list.ensureCorrectGrouping();
    SpCombo combo = Combo::create(QString(), QStringLiteral("zml"),
        QStringLiteral("Dear Sir or Madam,\n\nthank you for your letter.\nWe will answer soon.\n\nKind regards"),
        QString(), MatchingMode::Strict, CaseSensitivity::CaseSensitive);
    combo->setGroup(list.groupList()[0]);
    list.pushBack(combo);
}

/// One expansion typed through the combo manager, then the restore that follows it.
void expandAndRestore(platform::FakePlatform& fake, ComboManager& manager)
{
    manager.onComboBreakerTyped();
    for (QChar const c : QStringLiteral("zml"))
        manager.onCharacterTyped(QString(c));
    ClipboardManager::restorePendingBackupOfCurrentManager();
    QCoreApplication::processEvents(); // whatever was deferred to the event loop runs now
    fake.clearRecords();
    fake.target().clear();
}

} // namespace

int main(int argc, char* argv[])
{
    BenchmarkFolders const folders;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::FakePlatform& fake = startFakeEngine();
    fake.setClipboardUnicodeText(QStringLiteral("user clipboard"));
    QFile::remove(comboListFilePath());
    ComboManager& manager = ComboManager::instance();
    addMultiLineCombo(manager.comboListRef());
    expandAndRestore(fake, manager); // first use creates the clipboard manager and its timer
    countObjects();

    std::printf("Expansion of a multi-line snippet and its clipboard restore (fake back end, pauses zero):\n");
    for (int block = 0; block < kBlockCount; ++block) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kExpansionsPerBlock; ++i)
            expandAndRestore(fake, manager);
        double const microseconds = double(timer.nsecsElapsed()) / 1000.0 / kExpansionsPerBlock;
        bool const userClipboardBack = fake.clipboardUnicodeText() == QLatin1String("user clipboard");
        std::printf("  expansions %4d-%4d: %8.1f us each, QObjects made and not deleted %3ld, debug log entries "
                    "%d, user clipboard back: %s\n",
            block * kExpansionsPerBlock + 1, (block + 1) * kExpansionsPerBlock, microseconds, liveObjects.load(),
            debugLog().count(), userClipboardBack ? "yes" : "no");
    }
    qtHookData[kAddQObjectHook] = 0;
    qtHookData[kRemoveQObjectHook] = 0;
    stopFakeEngine();
    return 0;
}
