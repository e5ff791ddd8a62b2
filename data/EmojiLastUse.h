#ifndef VARNEL_DATA_EMOJILASTUSE_H
#define VARNEL_DATA_EMOJILASTUSE_H

#include <QString>

class EmojiList;

// The emoji last-use file, "emojiLastUse.json" in the application data folder, keyed by shortcode.

QString emojiLastUseFilePath();
/// Sets the last-use times of the list's emojis from the file. A file that does not exist yet leaves
/// every time null; a file that cannot be read is reported and moved aside (LastUseFile::load).
void loadEmojiLastUseDateTimes(EmojiList& emojiList);
/// Writes the time of every emoji of the list; writes nothing when the list is empty (never loaded).
/// Failures are logged as errors; a file not read at start-up is left alone.
void saveEmojiLastUseDateTimes(EmojiList const& emojiList);

#endif
