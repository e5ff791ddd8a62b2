#ifndef VARNEL_ENGINE_DISCORDEMOJITEXT_H
#define VARNEL_ENGINE_DISCORDEMOJITEXT_H

#include <QString>

/// `text` spelt with chat emoji shortcodes: letters as regional indicators, digits, "!" and "?" as
/// their emojis, anything else as a wide blank. Every piece ends with a space.
QString discordEmojiText(QString const& text);

#endif
