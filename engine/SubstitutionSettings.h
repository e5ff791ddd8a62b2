#ifndef VARNEL_ENGINE_SUBSTITUTIONSETTINGS_H
#define VARNEL_ENGINE_SUBSTITUTIONSETTINGS_H

/// What one substitution needs to know of the preferences and the foreground application, read
/// once when it starts, so that nothing changes under it while it plays.
struct SubstitutionSettings {
    bool pasteWithShiftInsert = false;
    int keystrokeDelayMs = 0;
    /// The foreground application is a sensitive one: text is typed key by key, never pasted.
    bool typeKeyByKey = false;
    bool keepPastesOutOfClipboardHistory = true;

    static SubstitutionSettings capture();
};

/// Automatic substitution that waits for a space after the keyword.
bool isSpaceMode();

#endif
