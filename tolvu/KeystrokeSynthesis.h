#ifndef VARNEL_TOLVU_KEYSTROKESYNTHESIS_H
#define VARNEL_TOLVU_KEYSTROKESYNTHESIS_H

#include <QList>
#include <QString>
#include <QtGlobal>

// The keystroke primitives every playback is built from. Each sends its events in as few platform
// calls as its shape allows, so that nothing the user types can slip between a key-down and its
// key-up.
namespace tolvu {

void synthesizeKeyDown(quint16 virtualKey);
void synthesizeKeyUp(quint16 virtualKey);
/// A key-down and its key-up, in one call.
void synthesizeKeyPress(quint16 virtualKey);
/// Types `text` in one call: a line feed as Return, every other UTF-16 unit as a character,
/// whatever the keyboard layout.
void synthesizeText(QString const& text);
/// `count` presses of Backspace, in one call; nothing when `count` <= 0.
void synthesizeBackspaces(int count);

/// The modifier keys that a playback releases while the user still holds them, in release order.
QList<quint16> const& releasableModifierKeys();
/// Releases every modifier key the user holds and returns them, to be pressed again afterwards.
QList<quint16> releaseHeldModifierKeys();
void restoreModifierKeys(QList<quint16> const& keys);

} // namespace tolvu

#endif
