#ifndef VARNEL_APP_STARTUPCHORES_H
#define VARNEL_APP_STARTUPCHORES_H

#include <QString>
#include <functional>

// One-time chores of the start-up sequence, kept apart from it so each can be tested alone.

/// Deletes the file that an earlier run marked for deletion (a downloaded installer); only logs.
void deleteFileMarkedForDeletion();
/// Removes `path` and logs the outcome: removed, could not be removed, or does not exist. Only an
/// installer the update dialog downloaded is removed: the setting that names the file is a line in a
/// text file, and anything else it names is left alone.
void removeFileMarkedForDeletion(QString const& path);

/// Whether the combo list file at `path` holds a combo whose "useHtml" is the boolean true.
/// A file that cannot be read or has not the expected shape answers false.
bool comboListHasRichTextCombos(QString const& path);
/// The rich-text migration of the start-up: after a first launch and until one start passed it,
/// asks before old rich-text combos are converted. False when the user chose Exit; otherwise
/// records that the conversion was made.
bool migrateRichTextCombos();
/// Asks whether the rich-text combos may be converted to plain text; true only for Convert.
bool showRichTextConversionPrompt();

/// Resets a picker shortcut that holds the Windows key, then registers the picker's global shortcut
/// through `registerPickerShortcut` (the picker window's registration), turning the picker off
/// when that fails.
void checkPickerShortcut(std::function<bool()> const& registerPickerShortcut);

#endif
