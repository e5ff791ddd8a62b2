// Prints the cost of one keyboard event through the input manager's hook procedure, with the fake
// back end standing in for the system (so the figure is the program's own share of the work).

#include "BenchmarkFolders.h"
#include "data/AppPaths.h"
#include "engine/InputManager.h"
#include "platform/fake/FakePlatform.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Each case is timed over this many sends and the total is divided by it, so each printed figure
// is an average.
constexpr int kRounds = 200000;

// Sends the event 1000 times untimed, then kRounds times timed, and divides the elapsed
// nanoseconds by kRounds; for example, 40,000,000 ns over 200,000 rounds gives 200 ns per event.
double nanosecondsPerEvent(platform::FakePlatform& fake, platform::KeyboardHookEvent const& event)
{
    for (int i = 0; i < 1000; ++i)
        fake.sendKeyboardEvent(event); // warm-up: builds the key mapping, fills caches
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRounds; ++i)
        fake.sendKeyboardEvent(event);
    return double(timer.nsecsElapsed()) / kRounds;
}

platform::KeyboardHookEvent keyEvent(quint32 virtualKey, quint32 message)
{
    platform::KeyboardHookEvent event;
    event.virtualKey = virtualKey;
    // The scan code is derived from the virtual key, so 'A' (0x41) gets 0x141.
    event.scanCode = 0x100 + virtualKey;
    event.message = message;
    return event;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchmarkFolders const folders;
    QCoreApplication app(argc, argv);
    applyApplicationIdentity();
    auto owned = std::make_unique<platform::FakePlatform>();
    platform::FakePlatform& fake = *owned;
    platform::installPlatform(std::move(owned));

    InputManager& input = InputManager::instance();
    // One counter serves all three signals and is never reset, so the printed total covers every
    // timed and warm-up send of all three cases together.
    long long received = 0;
    QObject::connect(&input, &InputManager::characterTyped, &app, [&received](QString const&) { ++received; });
    QObject::connect(&input, &InputManager::comboBreakerTyped, &app, [&received] { ++received; });
    QObject::connect(&input, &InputManager::shortcutPressed, &app, [&received](SpShortcut const&) { ++received; });

    double const letter = nanosecondsPerEvent(fake, keyEvent('A', platform::msg::KeyDown));
    double const keyUp = nanosecondsPerEvent(fake, keyEvent('A', platform::msg::KeyUp));
    // While the fake reports left Control as down, the same 'A' key-down becomes Ctrl+A. It is
    // released afterwards so that the key state is as it was before.
    fake.setKeyDown(platform::vk::LControl, true);
    double const shortcut = nanosecondsPerEvent(fake, keyEvent('A', platform::msg::KeyDown));
    fake.setKeyDown(platform::vk::LControl, false);

    std::printf("Key event through the hook procedure (fake back end, %d rounds each):\n", kRounds);
    std::printf("  key-down of a letter (characterTyped): %8.1f ns\n", letter);
    std::printf("  key-up (passed on untouched):          %8.1f ns\n", keyUp);
    std::printf("  Ctrl+A (shortcutPressed + breaker):    %8.1f ns\n", shortcut);
    std::printf("  (%lld signals received)\n", received);
    return 0;
}
