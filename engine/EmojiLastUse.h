#ifndef VARNEL_ENGINE_EMOJILASTUSE_H
#define VARNEL_ENGINE_EMOJILASTUSE_H

#include "engine/Emoji.h"
#include <QList>
#include <QString>
#include <functional>

// The emoji last-use file, "emojiLastUse.json" in the application data folder, keyed by shortcode.

QString emojiLastUseFilePath();
/// Finds the emoji of a shortcode in the emoji list, or gives null.
using EmojiFinder = std::function<SpEmoji(QString const& shortcode)>;
/// Sets the last-use times of the list's emojis from the file. A file that does not exist yet leaves
/// every time null; a file that cannot be read is reported and moved aside (LastUseFile::load).
void loadEmojiLastUseDateTimes(EmojiFinder const& find);
/// Writes the time of every emoji of the list; writes nothing when the list is empty (never loaded).
/// Failures are logged as errors; a file not read at start-up is left alone.
void saveEmojiLastUseDateTimes(QList<SpEmoji> const& emojis);

#endif
