// Prints how long the picker takes to open and to follow one keystroke in its search field with
// 10,000 combos (a third of them used, with snippets of a few lines) and the full emoji list, on the
// offscreen platform with the fake back end. Each figure includes painting the visible rows.

#include "BenchmarkFolders.h"
#include "FakeEngineBench.h"
#include "data/AppPaths.h"
#include "data/ComboList.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/EmojiList.h"
#include "ui/PickerLauncher.h"
#include "ui/PickerWindow.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

int const kComboCount = 10000;
int const kGroupCount = 50;
int const kOpenings = 15;

// Builds kGroupCount groups and kComboCount combos whose content depends only on i. Snippets have
// 12 to 51 words, with a line break after every ninth word. One combo in four has a description.
// One in three gets a last use i*37 seconds before now, so the used combos have distinct times.
void fillComboList(ComboList& list)
{
    QStringList const words { "regards", "meeting", "invoice", "address", "phone", "thanks", "please", "attached",
        "street", "#{date}", "tomorrow", "project", "review", "signature" };
    for (int i = 0; i < kGroupCount; ++i)
        list.groupList().append(Group::create(QStringLiteral("Group %1").arg(i)));
    QDateTime const now = QDateTime::currentDateTime();
    for (int i = 0; i < kComboCount; ++i) {
        QString snippet;
        // The word index steps with both i and w, so neighbouring combos differ; for example,
        // combo 1 starts with index 7, "attached".
        for (int w = 0; w < 12 + i % 40; ++w)
            snippet
                += words[(i * 7 + w * 3) % words.size()] + (w % 9 == 8 ? QStringLiteral("\n") : QStringLiteral(" "));
        SpCombo const combo = Combo::create(QStringLiteral("Combo %1 %2").arg(i).arg(words[i % words.size()]),
            QStringLiteral("kw%1").arg(i), snippet, i % 4 ? QString() : QStringLiteral("Description %1").arg(i));
        combo->setGroup(list.groupList()[i % kGroupCount]);
        if (i % 3 == 0)
            combo->setLastUseDateTime(now.addSecs(-i * 37));
        list.pushBack(combo);
    }
}

// Wall time of work in milliseconds, read at nanosecond resolution.
double milliseconds(std::function<void()> const& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The vector is taken by value, so sorting leaves the caller's copy alone. For an even count the
// upper middle value is printed: of the 60 keystroke times, the one at index 30.
void printFigures(char const* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("  %-44s median %7.2f ms, max %7.2f ms (%zu runs)\n", what, times[times.size() / 2], times.back(),
        times.size());
}

// repaint() paints at once rather than scheduling it, so the timed figure includes drawing the
// visible rows.
void open()
{
    PickerLauncher::showPicker();
    PickerLauncher::window()->repaint();
}

// sendEvent delivers the press straight to the field before returning, and the repaint then draws
// the narrowed list inside the same timing.
void typeKey(QLineEdit* field, int key, QString const& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    PickerLauncher::window()->repaint();
}

} // namespace

int main(int argc, char* argv[])
{
    BenchmarkFolders const folders;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    startFakeEngine();
    // Points exeDir() at the folder above the installed emoji folder; this also forgets any
    // earlier portable-mode decision.
    setExeDirForTesting(QDir(QStringLiteral(VARNEL_INSTALLED_EMOJI_DIR)).filePath(QStringLiteral("..")));
    PreferencesManager::instance().setEmojiShortcodesEnabled(true);
    PreferencesManager::instance().setShowEmojisInPickerWindow(true);
    EmojiList::instance().load();
    fillComboList(ComboManager::instance().comboListRef());
    std::printf("Picker with %d combos and %lld emojis (offscreen, fake back end):\n", kComboCount,
        static_cast<long long>(EmojiList::instance().size()));

    std::printf("  %-44s %7.2f ms\n", "first opening (the window is created)", milliseconds(open));
    // The search field can only be looked up once the first opening has created the window.
    QLineEdit* field = PickerLauncher::window()->findChild<QLineEdit*>(QStringLiteral("editSearch"));
    std::vector<double> openings, keys, emojiKeys, backspaces;
    // Each round closes the window, reopens it, then types "r", "e", "v", space and "1", followed
    // by two Backspaces. The third character is kept apart because of what the search does from
    // that length on.
    for (int i = 0; i < kOpenings; ++i) {
        PickerLauncher::window()->close();
        openings.push_back(milliseconds(open));
        keys.push_back(milliseconds([field] { typeKey(field, Qt::Key_R, QStringLiteral("r")); }));
        keys.push_back(milliseconds([field] { typeKey(field, Qt::Key_E, QStringLiteral("e")); }));
        emojiKeys.push_back(milliseconds([field] { typeKey(field, Qt::Key_V, QStringLiteral("v")); }));
        keys.push_back(milliseconds([field] { typeKey(field, Qt::Key_Space, QStringLiteral(" ")); }));
        keys.push_back(milliseconds([field] { typeKey(field, Qt::Key_1, QStringLiteral("1")); }));
        backspaces.push_back(milliseconds([field] { typeKey(field, Qt::Key_Backspace, QString()); }));
        backspaces.push_back(milliseconds([field] { typeKey(field, Qt::Key_Backspace, QString()); }));
    }
    printFigures("opening (search cleared, list read again)", openings);
    printFigures("keystroke narrowing the search", keys);
    printFigures("third character (emojis join the search)", emojiKeys);
    printFigures("Backspace widening the search", backspaces);
    // The window goes before the emoji list and the engine singletons whose contents it shows.
    PickerLauncher::destroyWindow();
    EmojiList::destroyInstance();
    stopFakeEngine();
    return 0;
}
