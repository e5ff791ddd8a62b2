#ifndef VARNEL_TOLVU_TEXTCHARACTERS_H
#define VARNEL_TOLVU_TEXTCHARACTERS_H

#include <QString>
#include <QStringList>
#include <QStringView>

// Text as the user sees and edits it: a character outside the Basic Multilingual Plane (an emoji,
// say) is two UTF-16 units but one character, typed with one key and erased with one Backspace.
namespace tolvu {

/// The characters of `text`; a surrogate pair counts once, a lone surrogate once.
int characterCount(QStringView text);
/// Each character of `text` on its own: one UTF-16 unit, or the two of a surrogate pair.
QStringList characters(QStringView text);
/// Removes the last character of `text`, both units of a surrogate pair; nothing when empty.
void chopLastCharacter(QString& text);

} // namespace tolvu

#endif
