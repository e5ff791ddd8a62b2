/*
 * Takes a snapshot of the preferences that shape one substitution, plus whether the foreground
 * application is on the sensitive list, and decides separately whether combos wait for a space.
 */
#include "engine/SubstitutionSettings.h"
#include "data/PreferencesManager.h"
#include "engine/ForegroundApplication.h"
#include "engine/SensitiveApplicationManager.h"

SubstitutionSettings SubstitutionSettings::capture()
{
    PreferencesManager const& preferences = PreferencesManager::instance();
    SubstitutionSettings settings;
    settings.pasteWithShiftInsert = preferences.useShiftInsertForPasting();
    settings.keystrokeDelayMs = preferences.delayBetweenKeystrokes();
    settings.keepPastesOutOfClipboardHistory = preferences.keepPastesOutOfClipboardHistory();
    // The foreground executable is read here, once, and a sensitive one makes the substitution
    // type its text instead of pasting it.
    settings.typeKeyByKey
        = SensitiveApplicationManager::instance().isSensitiveApplication(foregroundApplicationExeName());
    return settings;
}

bool isSpaceMode()
{
    PreferencesManager const& preferences = PreferencesManager::instance();
    // Both must hold: with automatic substitution off, the trigger-on-space preference alone never
    // makes this true.
    return preferences.useAutomaticSubstitution() && preferences.comboTriggersOnSpace();
}
