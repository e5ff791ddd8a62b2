#ifndef VARNEL_PLATFORM_X11_X11INPUTSYNTHESIZER_H
#define VARNEL_PLATFORM_X11_X11INPUTSYNTHESIZER_H

#include "platform/PlatformTypes.h"
#include "platform/x11/X11KeyboardGrab.h"
#include "platform/x11/X11SpareKeycodes.h"
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>
#include <functional>
#include <memory>

namespace platform {

class X11Display;
class X11Keyboard;

/// Plays synthetic keyboard input through XTEST, on a connection of its own (the recorder tells our
/// events apart by it), in the given order and synchronised with the server.
///
/// Characters the layout can type are typed with their key (and Shift). The others are lent a spare
/// keycode each: the keycodes of a chunk are remapped together once the window in front has read
/// the keys sent before, the clients are given time to see the new mapping, and the chunk is
/// typed. A client reads a keycode with the mapping it knows when
/// it gets to the event, so a lent keycode keeps its keysym (and is used again for it) until the
/// owner calls returnSpareKeycodes() a while after the last input, and the keycodes are lent in
/// turn. Keys the keymap lacks (the media keys of a bare keymap) are pressed the same way.
///
/// The server drops the press of a key that is already down, and a snippet often starts with the
/// keyword's last key (or pastes with the V of a keyword ending in "v") while the user's release of
/// it is still to come. Such a key is pressed once the user has released it; if the user holds it
/// longer, the stroke goes whole through a spare keycode that carries the same keysym.
///
/// Between takeKeyboard() and releaseKeyboard() the keyboard is grabbed on this connection and let
/// go only while our events go out; the keys the user typed meanwhile are played after ours.
class X11InputSynthesizer {
public:
    using Wait = std::function<void(int milliseconds)>;
    /// Waits a moment for the user to release `keycode`; true when it is up.
    using WaitForRelease = std::function<bool(quint32 keycode)>;
    /// Waits until the window in front has read every event sent to it so far; false when that
    /// cannot be known (the window does not answer pings).
    using CatchUp = std::function<bool()>;
    /// Pause around a remapping; clients need well over a frame to take a new mapping in.
    static constexpr int kRemapSettleMs = 30;
    /// A client that reads a new mapping before it got to a key typed earlier reads that key
    /// wrong. Before a remapping, the window in front is pinged; one that does not answer pings
    /// is given this long per key sent since the last remapping (and kRemapSettleMs).
    static constexpr double kRemapMsPerPendingKey = 0.5;

    X11InputSynthesizer(std::unique_ptr<X11Display> display, X11Keyboard& keyboard, Wait wait,
        WaitForRelease waitForRelease, CatchUp catchUp = {});
    ~X11InputSynthesizer();

    X11Display& display() const { return *display_; }
    void send(QVector<SyntheticInput> const& inputs);
    /// Empties the spare keycodes lent to keysyms (not while a send is under way).
    void returnSpareKeycodes();
    bool hasLentSpareKeycodes() const { return !spare_.carried().isEmpty(); }
    /// Grabs the keyboard for a substitution; false when another client holds it.
    bool takeKeyboard() { return grab_.take(); }
    bool hasTypedKeys() { return grab_.hasTypedKeys(); }
    /// Plays the keys the user typed under the grab (waiting a moment for strokes still under way)
    /// and lets the keyboard go.
    void releaseKeyboard();

private:
    struct ChunkKey {
        quint32 keycode = 0;
        bool withShift = false;
    };
    void pressVirtualKey(SyntheticInput const& input);
    bool isUpOrReleased(quint32 virtualKey, quint32 keycode);
    void wait(int milliseconds);
    void syncKeepingGrab();
    void letInputThrough();
    void play(QList<X11KeyboardGrab::Key> const& keys);
    void queueCharacter(char32_t character);
    void waitForUserToReleaseKeysOfChunk();
    bool queueKeysym(quint32 keysym);
    void flushChunk();
    void remapLentKeycodes();
    bool caughtUp();
    void fakeKey(quint32 keycode, bool down);
    void setKeysym(quint32 keycode, quint32 keysym);

    /// How long the end of a grab waits for keys the user is still pressing, and how often it looks.
    static constexpr int kTypedStrokeWaitMs = 250;
    static constexpr int kTypedStrokePollMs = 5;

    std::unique_ptr<X11Display> display_;
    X11Keyboard& keyboard_;
    Wait wait_;
    WaitForRelease waitForRelease_;
    CatchUp catchUp_;
    X11KeyboardGrab grab_;
    QList<ChunkKey> chunk_;
    X11SpareKeycodes spare_;
    QSet<quint32> toRemap_; ///< lent keycodes the current chunk gives their keysym
    QSet<quint32> chunkKeycodes_; ///< spare keycodes the current chunk types
    QSet<quint32> typedWhole_; ///< virtual keys typed whole on their key-down
    QElapsedTimer lastKeySent_;
    int keysSinceRemap_ = 0; ///< keys sent since the last remapping, which clients may still be reading
    int sendDepth_ = 0;
    char16_t pendingHighSurrogate_ = 0;
};

} // namespace platform

#endif
