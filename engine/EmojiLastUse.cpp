/*
 * Keeps emoji last-use date-times in a JSON file in the application data folder, through
 * LastUseFile keyed by "shortcode". Loading hands each stored shortcode to the caller's finder,
 * and saving writes every given emoji.
 */
#include "engine/EmojiLastUse.h"
#include "data/AppPaths.h"
#include "data/LastUseFile.h"
#include <QDir>

namespace {

LastUseFile emojiLastUseFile()
{
    // A new LastUseFile with its messages is built on each call, so no state is kept between a
    // load and a save.
    return LastUseFile(emojiLastUseFilePath(), QStringLiteral("shortcode"),
        { QStringLiteral("Could not open the emoji last use date/time file."),
            QStringLiteral("The emoji last use date/time file is not a valid JSON document"),
            QStringLiteral("The emoji last use file format has been created with a newer version of the application."),
            QStringLiteral("The emoji last use file is invalid."),
            QStringLiteral("Could not save the emoji last use date/time file."),
            QStringLiteral("An error occurred while writing the emoji last use date/time file."),
            QStringLiteral("emoji last use date/time file") });
}

} // namespace

QString emojiLastUseFilePath()
{
    return QDir(appDataDir()).filePath(QStringLiteral("emojiLastUse.json"));
}

void loadEmojiLastUseDateTimes(EmojiFinder const& find)
{
    emojiLastUseFile().load([&find](QString const& shortcode, QDateTime const& dateTime) {
        // Empty shortcodes never reach find. Shortcodes that find does not know (null result) are
        // ignored.
        if (SpEmoji const emoji = shortcode.isEmpty() ? nullptr : find(shortcode))
            emoji->setLastUseDateTime(dateTime);
    });
}

void saveEmojiLastUseDateTimes(QList<SpEmoji> const& emojis)
{
    // An empty list writes nothing, so the existing file stays as it is.
    if (emojis.isEmpty())
        return;
    QList<LastUseFile::Entry> entries;
    entries.reserve(emojis.size());
    // Never-used emojis are written too, with their null date-time.
    for (SpEmoji const& emoji : emojis)
        entries.append({ emoji->shortcode(), emoji->lastUseDateTime() });
    emojiLastUseFile().save(entries);
}
