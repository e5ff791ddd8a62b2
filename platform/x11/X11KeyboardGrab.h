#ifndef VARNEL_PLATFORM_X11_X11KEYBOARDGRAB_H
#define VARNEL_PLATFORM_X11_X11KEYBOARDGRAB_H

#include <QList>
#include <QSet>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace platform {

class X11Display;

/// Keeps the keys the user types during a substitution away from the focus window, so that they
/// can be played after it. RECORD only watches, so the keyboard is grabbed on the connection that
/// synthesises our input: the user's keys come to that connection instead, in order. Our own input
/// has to reach the focus window, so the grab is let go just for each batch of it; the release, the
/// batch and the new grab are sent together, with no round trip between them, so that only a key
/// the server handles between two of our requests can slip through. A batch waits while the user
/// holds a modifier pressed under the grab, which would change what our keys do.
///
/// The user's keys still reach the engine once, through RECORD, when they are typed; the playback
/// is our own input, which RECORD tells apart and drops.
///
/// Playback keeps whole strokes in the order typed. The release of a key pressed before the grab is
/// dropped (the server has that key up already); a key the user still holds at the end is left to
/// the user's own release, so that nothing is left down behind the user's back; a key typed with
/// Shift that the user no longer holds is played with Shift.
class X11KeyboardGrab {
public:
    struct Key {
        quint32 keycode = 0;
        bool down = false;
        quint32 modifiers = 0; ///< X modifier mask when the key was typed
        bool operator==(Key const& other) const
        {
            return keycode == other.keycode && down == other.down && modifiers == other.modifiers;
        }
    };
    /// Whether `keycode` is down on the server right now.
    using IsDown = std::function<bool(quint32 keycode)>;

    explicit X11KeyboardGrab(X11Display& display);
    X11KeyboardGrab(X11KeyboardGrab const&) = delete;
    X11KeyboardGrab& operator=(X11KeyboardGrab const&) = delete;

    /// Takes the keyboard; false when another client holds it (reported once per process).
    bool take();
    bool isTaken() const { return taken_; }
    /// Keys came to the grab that are still to be played (also after a grab that was lost).
    bool hasTypedKeys()
    {
        collect();
        return !typed_.isEmpty();
    }
    /// Taken and not let go for our input right now.
    bool isHolding() const { return taken_ && !letThrough_; }
    /// Lets our own input through: queues the release of the grab, without a round trip.
    void letThrough();
    /// Takes the keyboard back after our input went through; waits for the server's answer.
    void takeBack();
    /// Whether the user holds a modifier pressed under the grab: it would change our own input
    /// (Shift turns the cursor moves into a selection), so that waits until it is up.
    bool holdsModifier();
    /// The key events to play for the keys received since the last call, in order; nothing yet
    /// while `mayWait` and a key pressed under the grab is still down (its stroke is played whole
    /// once it is up).
    std::optional<QList<Key>> takePlayback(bool mayWait);
    /// Queues the release of the grab for good, without a round trip: the playback that follows
    /// goes out in the same write.
    void letGo();

    /// The events to play for `typed`, the key events the grab received: see the class comment.
    static QList<Key> playbackOf(QList<Key> const& typed, QSet<quint32> const& shiftKeycodes, IsDown const& isDown);

private:
    void collect();
    bool grab();
    void reportFailure(int status);
    void readModifierKeycodes();
    QSet<quint32> unfinishedStrokes() const;

    X11Display& display_;
    QList<Key> typed_;
    QSet<quint32> shiftKeycodes_;
    QSet<quint32> modifierKeycodes_; ///< all but Lock: a held Caps Lock changes nothing

    bool taken_ = false;
    bool letThrough_ = false;
};

} // namespace platform

#endif
