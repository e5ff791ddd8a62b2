/*
 * Sets up and tears down what the engine benchmarks share. startFakeEngine installs a fake
 * platform in front of a text editor, makes the data folder, turns off key pauses and sound, and
 * returns the fake so callers can drive it. stopFakeEngine drops the combo and input manager
 * singletons.
 */
#include "FakeEngineBench.h"
#include "data/AppPaths.h"
#include "data/DataPaths.h"
#include "data/PreferencesManager.h"
#include "engine/ComboManager.h"
#include "engine/InputManager.h"
#include "platform/fake/FakePlatform.h"
#include <cstdio>
#include <memory>

namespace {

void dropDebugOutput(QtMsgType type, QMessageLogContext const&, QString const& message)
{
    // Debug messages are dropped; warnings and anything more severe still reach stderr, one per
    // line.
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

platform::FakePlatform& startFakeEngine()
{
    applyApplicationIdentity();
    qInstallMessageHandler(dropDebugOutput);
    auto owned = std::make_unique<platform::FakePlatform>();
    platform::FakePlatform& fake = *owned;
    platform::installPlatform(std::move(owned));
    fake.setForegroundApplication(QStringLiteral("/usr/bin/gedit"));
    ensureFolderExists(appDataDir());
    PreferencesManager& preferences = PreferencesManager::instance();
    preferences.setDelayBetweenKeystrokes(0); // for the benchmarks only: no pause between keys
    preferences.setPlaySoundOnCombo(false);
    return fake;
}

void stopFakeEngine()
{
    ComboManager::resetForTesting();
    InputManager::resetForTesting();
}
