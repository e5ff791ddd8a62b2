#ifndef VARNEL_DATA_COMBOLASTUSE_H
#define VARNEL_DATA_COMBOLASTUSE_H

#include <QString>

class ComboList;

// The combo last-use file, "comboLastUse.json" in the application data folder, keyed by combo UUID.
// Read once after the combo list at start-up, written once at a normal exit. Failures are logged as
// errors and change nothing else.

QString comboLastUseFilePath();
/// Moves the file of older versions ("lastUse.json" in the combo list folder) to its current place,
/// or deletes it when the current file already exists.
void migrateComboLastUseFile();
/// Migrates, then sets the last-use times of the list's combos from the file.
void loadComboLastUseDateTimes(ComboList& comboList);
/// Writes the time of every combo of the list; a combo never used gets an empty date-time.
void saveComboLastUseDateTimes(ComboList const& comboList);

#endif
