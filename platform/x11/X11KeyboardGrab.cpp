#include "platform/x11/X11KeyboardGrab.h"
#include "platform/PlatformLog.h"
#include "platform/x11/X11Display.h"
#include <QString>
#include <X11/Xlib.h>
#include <algorithm>
#include <memory>

namespace platform {

namespace {
bool failureReported = false;

/// Frees a modifier map returned by XGetModifierMapping.
struct ModifierMapDeleter {
    void operator()(XModifierKeymap* map) const { XFreeModifiermap(map); }
};
} // namespace

X11KeyboardGrab::X11KeyboardGrab(X11Display& display)
    : display_(display)
{
}

bool X11KeyboardGrab::take()
{
    collect(); // leftovers of an earlier grab are not the user's keys of this one
    typed_.clear();
    letThrough_ = false;
    taken_ = grab();
    if (taken_)
        readModifierKeycodes();
    return taken_;
}

bool X11KeyboardGrab::grab()
{
    int const status = XGrabKeyboard(
        display_.get(), DefaultRootWindow(display_.get()), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess)
        return true;
    reportFailure(status);
    return false;
}

void X11KeyboardGrab::reportFailure(int status)
{
    // Another program (a menu, a screen locker) holds the keyboard: we go on without ours.
    if (failureReported)
        return;
    failureReported = true;
    platformWarning(QStringLiteral("The keyboard could not be grabbed during a substitution (status %1): keys typed "
                                   "meanwhile may land inside the snippet. Reported once.")
                        .arg(status));
}

void X11KeyboardGrab::letThrough()
{
    if (!taken_ || letThrough_)
        return;
    XUngrabKeyboard(display_.get(), CurrentTime);
    letThrough_ = true;
}

void X11KeyboardGrab::takeBack()
{
    if (!taken_ || !letThrough_)
        return;
    letThrough_ = false;
    taken_ = grab();
    if (!taken_)
        collect(); // what came before the grab was lost is still played at the end
}

void X11KeyboardGrab::collect()
{
    Display* display = display_.get();
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyPress || event.type == KeyRelease)
            typed_.append({ event.xkey.keycode, event.type == KeyPress, event.xkey.state });
    }
}

QSet<quint32> X11KeyboardGrab::unfinishedStrokes() const
{
    QSet<quint32> open;
    for (Key const& key : std::as_const(typed_)) {
        if (key.down)
            open.insert(key.keycode);
        else
            open.remove(key.keycode);
    }
    return open;
}

bool X11KeyboardGrab::holdsModifier()
{
    display_.sync();
    collect();
    return unfinishedStrokes().intersects(modifierKeycodes_);
}

std::optional<QList<X11KeyboardGrab::Key>> X11KeyboardGrab::takePlayback(bool mayWait)
{
    // The key state is read first: its answer also brings in every key the server sent before it.
    char keymap[32] = {};
    XQueryKeymap(display_.get(), keymap);
    collect();
    auto const isDown
        = [&keymap](quint32 keycode) { return keycode < 256 && (keymap[keycode / 8] & (1 << (keycode % 8))) != 0; };
    QSet<quint32> const unfinished = unfinishedStrokes();
    if (mayWait && std::any_of(unfinished.cbegin(), unfinished.cend(), isDown))
        return std::nullopt;
    QList<Key> typed;
    typed.swap(typed_);
    return typed.isEmpty() ? typed : playbackOf(typed, shiftKeycodes_, isDown);
}

void X11KeyboardGrab::letGo()
{
    if (taken_ && !letThrough_)
        XUngrabKeyboard(display_.get(), CurrentTime);
    taken_ = letThrough_ = false;
}

void X11KeyboardGrab::readModifierKeycodes()
{
    shiftKeycodes_.clear();
    modifierKeycodes_.clear();
    std::unique_ptr<XModifierKeymap, ModifierMapDeleter> const map(XGetModifierMapping(display_.get()));
    if (!map)
        return;
    for (int modifier = ShiftMapIndex; modifier <= Mod5MapIndex; ++modifier) {
        for (int index = 0; index < map->max_keypermod; ++index) {
            KeyCode const keycode = map->modifiermap[modifier * map->max_keypermod + index];
            if (!keycode || modifier == LockMapIndex)
                continue;
            modifierKeycodes_.insert(keycode);
            if (modifier == ShiftMapIndex)
                shiftKeycodes_.insert(keycode);
        }
    }
}

QList<X11KeyboardGrab::Key> X11KeyboardGrab::playbackOf(
    QList<Key> const& typed, QSet<quint32> const& shiftKeycodes, IsDown const& isDown)
{
    QList<Key> strokes;
    QList<quint32> open; // pressed under the grab, not released yet, in the order pressed
    for (Key const& key : typed) {
        if (key.down) {
            strokes.append(key);
            if (!open.contains(key.keycode))
                open.append(key.keycode);
        } else if (open.removeOne(key.keycode)) {
            strokes.append(key);
        }
    }
    for (quint32 const keycode : std::as_const(open)) {
        if (isDown(keycode)) // still held: its release goes to the application, no press may wait for it
            strokes.erase(std::remove_if(strokes.begin(), strokes.end(),
                              [keycode](Key const& key) { return key.keycode == keycode; }),
                strokes.end());
        else // released while our input went through: the stroke is completed here
            strokes.append({ keycode, false, 0 });
    }
    bool shiftDown = std::any_of(shiftKeycodes.cbegin(), shiftKeycodes.cend(), isDown);
    quint32 const shiftKeycode
        = shiftKeycodes.isEmpty() ? 0 : *std::min_element(shiftKeycodes.cbegin(), shiftKeycodes.cend());
    QList<Key> playback;
    for (Key const& key : std::as_const(strokes)) {
        bool const isShift = shiftKeycodes.contains(key.keycode);
        bool const addShift = shiftKeycode && !isShift && key.down && (key.modifiers & ShiftMask) && !shiftDown;
        if (addShift)
            playback.append({ shiftKeycode, true, 0 });
        playback.append(key);
        if (addShift)
            playback.append({ shiftKeycode, false, 0 });
        if (isShift)
            shiftDown = key.down;
    }
    return playback;
}

} // namespace platform
