/*
 * Spells text as chat shortcodes, one UTF-16 unit at a time. Each unit maps to exactly one
 * space-terminated piece.
 */
#include "engine/DiscordEmojiText.h"
#include <QHash>

namespace {

QString pieceForCharacter(QChar character)
{
    static QHash<QChar, QString> const pieces {
        { QChar('0'), QStringLiteral(":zero: ") },
        { QChar('1'), QStringLiteral(":one: ") },
        { QChar('2'), QStringLiteral(":two: ") },
        { QChar('3'), QStringLiteral(":three: ") },
        { QChar('4'), QStringLiteral(":four: ") },
        { QChar('5'), QStringLiteral(":five: ") },
        { QChar('6'), QStringLiteral(":six: ") },
        { QChar('7'), QStringLiteral(":seven: ") },
        { QChar('8'), QStringLiteral(":eight: ") },
        { QChar('9'), QStringLiteral(":nine: ") },
        { QChar('!'), QStringLiteral(":exclamation: ") },
        { QChar('?'), QStringLiteral(":question: ") },
    };
    QChar const lower = character.toLower();
    // Lowercasing first makes "H" and "h" give the same indicator. Only ASCII a–z take this path.
    if (lower >= QChar('a') && lower <= QChar('z'))
        return QStringLiteral(":regional_indicator_%1: ").arg(lower);
    // For example, "Hi!" gives ":regional_indicator_h: :regional_indicator_i: :exclamation: ".
    return pieces.value(character, QStringLiteral("        "));
}

} // namespace

QString discordEmojiText(QString const& text)
{
    QString result;
    // Iteration is by QChar, so a surrogate pair becomes two blank pieces.
    for (QChar const character : text)
        result += pieceForCharacter(character);
    return result;
}
