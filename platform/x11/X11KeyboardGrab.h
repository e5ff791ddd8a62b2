#ifndef VARNEL_PLATFORM_X11_X11KEYBOARDGRAB_H
#define VARNEL_PLATFORM_X11_X11KEYBOARDGRAB_H

#include <QList>
#include <QSet>
#include <QtGlobal>
#include <functional>

namespace platform {

class X11Display;

/// Keeps the keys the user types during a substitution away from the focus window, so that they
/// can be played after it. RECORD only watches, so the keyboard is grabbed on the connection that
/// synthesises our input: the user's keys come to that connection instead, in order. Our own input
/// has to reach the focus window, so the grab is let go just for each batch of it; the release, the
/// batch and the new grab are sent together, so that only a key the server handles between two of
/// our requests can slip through.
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
    /// Lets our own input through: queues the release of the grab, without a round trip.
    void letThrough();
    /// Takes the keyboard back after our input went through; waits for the server's answer.
    void takeBack();
    /// Whether a key pressed under the grab has not been released yet.
    bool hasUnfinishedStroke();
    /// Lets the keyboard go for good and returns the key events to play, in order.
    QList<Key> release();

    /// The events to play for `typed`, the key events the grab received: see the class comment.
    static QList<Key> playbackOf(QList<Key> const& typed, QSet<quint32> const& shiftKeycodes, IsDown const& isDown);

private:
    void collect();
    bool grab();
    void reportFailure(int status);
    QSet<quint32> shiftKeycodes() const;
    bool isDownNow(quint32 keycode) const;

    X11Display& display_;
    QList<Key> typed_;
    bool taken_ = false;
    bool letThrough_ = false;
};

} // namespace platform

#endif
