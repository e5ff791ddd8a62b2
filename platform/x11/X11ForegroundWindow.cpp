/*
 * Finds the client window the user works in, gathers its process, executable, class and screen
 * rectangle, and can give it the focus. activeWindow() asks the window manager when
 * hasWindowManager() confirms a live one, else it takes the input focus. clientWindowFor() then
 * climbs to a window marked with WM_STATE or _NET_WM_PID, or searches below when none is found.
 * Each public call runs under its own X11ErrorTrap, so a window that vanishes midway yields an
 * empty result.
 */
#include "platform/x11/X11ForegroundWindow.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11ErrorTrap.h"
#include <QFileInfo>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

namespace {
// Bounds clientWindowBelow(): the window passed in is depth 0, so at most four levels of children
// below it are looked at.
constexpr int kMaxSearchDepth = 4;

/// XFree for everything Xlib hands out.
struct XFreeDeleter {
    void operator()(void* data) const
    {
        if (data)
            XFree(data);
    }
};

/// One window property as XGetWindowProperty returns it, its data freed with the reply.
struct PropertyReply {
    // False when the request itself failed; an absent property still gives ok with type None.
    bool ok = false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    std::unique_ptr<unsigned char, XFreeDeleter> data;
};

// `length` counts 32-bit units; 0 reads no data yet still reports the type, which is all
// hasProperty() needs.
PropertyReply readProperty(Display* display, unsigned long window, unsigned long property, long length)
{
    PropertyReply reply;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // False leaves the property in place; any type is accepted so callers check type and format
    // themselves.
    int const status = XGetWindowProperty(display, window, property, 0, length, False, AnyPropertyType, &reply.type,
        &reply.format, &reply.count, &remaining, &data);
    reply.data.reset(data);
    reply.ok = status == Success;
    return reply;
}
} // namespace

// Interned with only_if_exists False, so each atom gets an id even when no client has used the
// name yet.
X11ForegroundWindow::X11ForegroundWindow(X11Display& display)
    : display_(display)
    , activeWindowAtom_(XInternAtom(display.get(), "_NET_ACTIVE_WINDOW", False))
    , pidAtom_(XInternAtom(display.get(), "_NET_WM_PID", False))
    , wmStateAtom_(XInternAtom(display.get(), "WM_STATE", False))
    , supportingWmCheckAtom_(XInternAtom(display.get(), "_NET_SUPPORTING_WM_CHECK", False))
{
}

ForegroundWindowInfo X11ForegroundWindow::find() const
{
    X11ErrorTrap trap(display_.get(), QStringLiteral("looking at the foreground window"));
    ForegroundWindowInfo info;
    Window const client = clientWindowFor(activeWindow());
    if (!client)
        return info;
    info.exists = true;
    info.windowId = client;
    // The executable path is the target of the /proc link for that process id.
    if (std::optional<quint32> pid = cardinalProperty(client, pidAtom_)) {
        info.processId = *pid;
        QFileInfo const exe(QStringLiteral("/proc/%1/exe").arg(*pid));
        info.executablePath = exe.symLinkTarget();
    }
    info.className = QString::fromLocal8Bit(className(client));
    info.rect = rectangle(client);
    // Errors are only known after the sync in failed(); any one of them discards every field read,
    // rather than returning a partial mix.
    if (trap.failed())
        return ForegroundWindowInfo(); // the window went away meanwhile
    return info;
}

unsigned long X11ForegroundWindow::clientWindow() const
{
    X11ErrorTrap trap(display_.get(), QStringLiteral("looking at the foreground window"));
    Window const client = clientWindowFor(activeWindow());
    return trap.failed() ? 0 : client;
}

bool X11ForegroundWindow::activate(unsigned long window) const
{
    X11ErrorTrap trap(display_.get(), QStringLiteral("giving a window the focus"));
    Display* display = display_.get();
    if (hasWindowManager()) {
        // Source 2 (a pager): window managers honour it without their focus-stealing checks.
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = activeWindowAtom_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        // A window manager listens on the root window with these substructure masks for such
        // client messages.
        XSendEvent(
            display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        // With no window manager, raise and focus directly; RevertToParent moves the focus to the
        // parent if the window goes.
        XRaiseWindow(display, window);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
    return !trap.failed();
}

bool X11ForegroundWindow::hasWindowManager() const
{
    // A window manager that ended may leave its mark on the root window: the check window it names
    // must exist and name itself.
    X11ErrorTrap trap(display_.get(), QStringLiteral("looking for a window manager"));
    Window const root = DefaultRootWindow(display_.get());
    std::optional<quint32> const check = cardinalProperty(root, supportingWmCheckAtom_);
    if (!check || !*check)
        return false;
    std::optional<quint32> const self = cardinalProperty(*check, supportingWmCheckAtom_);
    // A stale mark: the check window is gone, caught by the trap, or no longer names itself.
    return !trap.failed() && self && *self == *check;
}

unsigned long X11ForegroundWindow::activeWindow() const
{
    Window const root = DefaultRootWindow(display_.get());
    // The property outlives a window manager that ended: without one, it names a window of the past.
    if (hasWindowManager())
        if (std::optional<quint32> active = cardinalProperty(root, activeWindowAtom_); active && *active)
            return *active;
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display_.get(), &focus, &revertTo);
    // PointerRoot, None and the root itself mean no single window has the focus, so 0 is returned.
    if (focus == PointerRoot || focus == None || focus == root)
        return 0;
    return focus;
}

unsigned long X11ForegroundWindow::clientWindowFor(unsigned long window) const
{
    // Up from the focus to the first window a client marked as its own; a frame of the window
    // manager carries neither mark, so the search goes down from it instead.
    Window const root = DefaultRootWindow(display_.get());
    for (Window current = window; current && current != root;) {
        if (hasProperty(current, pidAtom_) || hasProperty(current, wmStateAtom_))
            return current;
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int childCount = 0;
        if (!XQueryTree(display_.get(), current, &rootReturn, &parent, &children, &childCount))
            break;
        std::unique_ptr<Window, XFreeDeleter> freeChildren(children);
        current = parent;
    }
    // Nothing marked on the way up, as with a window manager's frame: its children are searched
    // instead.
    return window ? clientWindowBelow(window, 0) : 0;
}

unsigned long X11ForegroundWindow::clientWindowBelow(unsigned long window, int depth) const
{
    // The marks are checked before the depth limit, so windows at the deepest allowed level are
    // still tested.
    if (hasProperty(window, wmStateAtom_) || hasProperty(window, pidAtom_))
        return window;
    if (depth >= kMaxSearchDepth)
        return 0;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    if (!XQueryTree(display_.get(), window, &rootReturn, &parent, &children, &childCount))
        return 0;
    std::unique_ptr<Window, XFreeDeleter> freeChildren(children);
    // XQueryTree lists children bottom to top in stacking order, so counting down tries the
    // topmost child first.
    for (unsigned int i = childCount; i-- > 0;) {
        if (Window const found = clientWindowBelow(children[i], depth + 1))
            return found;
    }
    return 0;
}

bool X11ForegroundWindow::hasProperty(unsigned long window, unsigned long property) const
{
    PropertyReply const reply = readProperty(display_.get(), window, property, 0);
    return reply.ok && reply.type != None;
}

std::optional<quint32> X11ForegroundWindow::cardinalProperty(unsigned long window, unsigned long property) const
{
    PropertyReply const reply = readProperty(display_.get(), window, property, 1);
    // Only 32-bit data with at least one item counts; anything else, such as a string, counts as
    // absent.
    if (!reply.ok || reply.format != 32 || reply.count < 1 || !reply.data)
        return std::nullopt;
    // Xlib hands 32-bit properties out as longs.
    return quint32(*reinterpret_cast<unsigned long*>(reply.data.get()));
}

QByteArray X11ForegroundWindow::className(unsigned long window) const
{
    XClassHint hint {};
    if (!XGetClassHint(display_.get(), window, &hint))
        return QByteArray();
    std::unique_ptr<char, XFreeDeleter> freeName(hint.res_name);
    std::unique_ptr<char, XFreeDeleter> freeClass(hint.res_class);
    // Only the class part of WM_CLASS is kept; both strings are freed either way, and a missing
    // class gives an empty array.
    return QByteArray(hint.res_class ? hint.res_class : "");
}

QRect X11ForegroundWindow::rectangle(unsigned long window) const
{
    Window root = 0, child = 0;
    int x = 0, y = 0, rootX = 0, rootY = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display_.get(), window, &root, &x, &y, &width, &height, &border, &depth))
        return QRect();
    // XGetGeometry's x and y are relative to the parent, often a frame, so the origin is
    // translated to root coordinates: a client at 0,20 in a borderless frame at 100,50 gives
    // 100,70.
    XTranslateCoordinates(display_.get(), window, root, 0, 0, &rootX, &rootY, &child);
    return QRect(rootX, rootY, int(width), int(height));
}

} // namespace platform
