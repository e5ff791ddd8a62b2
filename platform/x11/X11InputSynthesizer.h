#ifndef VARNEL_PLATFORM_X11_X11INPUTSYNTHESIZER_H
#define VARNEL_PLATFORM_X11_X11INPUTSYNTHESIZER_H

#include "platform/PlatformTypes.h"
#include <QHash>
#include <QList>
#include <QVector>
#include <functional>
#include <memory>

namespace platform {

class X11Display;
class X11Keyboard;

/// Plays synthetic keyboard input through XTEST, on a connection of its own (the recorder tells our
/// events apart by it), in the given order and synchronised with the server.
///
/// Characters the layout can type are typed with their key (and Shift). The others get a spare
/// keycode each for the time of one chunk: the keycodes are remapped together, the clients are
/// given time to see the new mapping, the chunk is typed, and after another pause the keycodes are
/// emptied again. Remapping one keycode per character without pauses garbles the text, because a
/// client reads the keycode with the mapping it knows when it gets to the event.
class X11InputSynthesizer {
public:
    using Wait = std::function<void(int milliseconds)>;
    /// Pause around a remapping; clients need well over a frame to take a new mapping in.
    static constexpr int kRemapSettleMs = 30;

    X11InputSynthesizer(std::unique_ptr<X11Display> display, X11Keyboard& keyboard, Wait wait);
    ~X11InputSynthesizer();

    X11Display& display() const { return *display_; }
    void send(QVector<SyntheticInput> const& inputs);

private:
    struct ChunkKey {
        quint32 keycode = 0;
        bool withShift = false;
    };
    void pressVirtualKey(SyntheticInput const& input);
    void queueCharacter(char32_t character);
    void flushChunk();
    void fakeKey(quint32 keycode, bool down);
    void remap(QHash<char32_t, quint32> const& characters, bool restore);

    std::unique_ptr<X11Display> display_;
    X11Keyboard& keyboard_;
    Wait wait_;
    QList<ChunkKey> chunk_;
    QHash<char32_t, quint32> remapped_; ///< character -> spare keycode, for the current chunk
    char16_t pendingHighSurrogate_ = 0;
};

} // namespace platform

#endif
