#ifndef VARNEL_PLATFORM_WIN_WINUSERKEYS_H
#define VARNEL_PLATFORM_WIN_WINUSERKEYS_H

#include "platform/win/WinKeyEvents.h"
#include <QList>
#include <QSet>
#include <QVector>
#include <functional>

namespace platform::win {

/// The user's own keys as the keyboard hook sees them: which ones are held down right now, and
/// the ones typed while a substitution runs, which are taken out of the input stream and played
/// again, in order, once it ends. Plain logic, so that it is tested on every system.
class WinUserKeys {
public:
    /// One key event of the user (the hook's message, virtual key, scan code and flags).
    struct Key {
        quint32 message = 0;
        quint32 virtualKey = 0;
        quint32 scanCode = 0;
        quint32 hookFlags = 0;
    };
    enum class Verdict {
        PassOn, ///< not in a substitution: the key goes on to its application
        Held, ///< kept, to be played again when the substitution ends
        Taken, ///< the pause key watcher took it (and so its release too): it is dropped
    };

    /// Notes a key event of the user, whether it is held or not.
    void note(Key const& key);
    bool isHeld(quint32 virtualKey) const;

    void begin() { holding_ = true; }
    bool isHolding() const { return holding_; }
    /// What becomes of a key event of the user. `watcherTakes` is asked about presses during a
    /// substitution only.
    Verdict offer(Key const& key, std::function<bool()> const& watcherTakes);
    /// Ends the substitution: the events to play again, in the order they were typed.
    QVector<WinKeyEvent> end();

private:
    QSet<quint32> held_;
    QSet<quint32> takenByWatcher_;
    QList<Key> typedAhead_;
    bool holding_ = false;
};

} // namespace platform::win

#endif
