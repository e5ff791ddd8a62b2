#ifndef VARNEL_PLATFORM_X11_X11SPAREKEYCODES_H
#define VARNEL_PLATFORM_X11_X11SPAREKEYCODES_H

#include <QHash>
#include <QList>
#include <QSet>

namespace platform {

/// The keycodes without symbols that synthesis lends to keysyms the keymap lacks: which keysym
/// each one carries now, and which to lend next. They are lent in turn, from the top down, so that
/// a keycode gets another keysym as late as possible: a client that lags behind reads a key with
/// the mapping in force when it gets to it, not when the key was pressed.
class X11SpareKeycodes {
public:
    /// The keycode that carries `keysym`, or the next one of `spare` lent to it (`lent` tells
    /// which); 0 when every candidate is in `inUse`. Keycodes lent before count as spare, even where
    /// the keymap read since shows them carrying their keysym.
    quint32 keycodeFor(quint32 keysym, QList<quint32> const& spare, QSet<quint32> const& inUse, bool& lent);
    /// keycode -> the keysym it carries now.
    QHash<quint32, quint32> const& carried() const { return carried_; }
    /// True for a keycode this object lent at some time: the keymap may be behind about it.
    bool isLentKeycode(quint32 keycode) const { return everLent_.contains(keycode); }
    /// The lent keycodes were emptied again.
    void returnAll() { carried_.clear(); }

private:
    QList<quint32> candidates(QList<quint32> const& spare) const;

    QHash<quint32, quint32> carried_;
    QSet<quint32> everLent_;
    quint32 lastLent_ = 0;
};

} // namespace platform

#endif
