#include "platform/x11/X11InputRecorder.h"
#include "platform/PlatformLog.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11ErrorTrap.h"
#include <QSocketNotifier>
#include <QtEndian>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#include <X11/extensions/xtestproto.h>
#include <cstring>

namespace platform {

namespace {
void onRecordedData(XPointer closure, XRecordInterceptData* data)
{
    auto* recorder = reinterpret_cast<X11InputRecorder*>(closure);
    if (data->category == XRecordFromServer || data->category == XRecordFromClient)
        recorder->handleRecordedData(
            data->category, quint32(data->id_base), data->client_swapped, data->data, int(data->data_len) * 4);
    XRecordFreeData(data);
}

/// Frees a range returned by XRecordAllocRange.
struct RecordRangeDeleter {
    void operator()(XRecordRange* range) const { XFree(range); }
};
} // namespace

std::unique_ptr<X11InputRecorder> X11InputRecorder::start(QByteArray const& displayName, Handler handler)
{
    std::unique_ptr<X11Display> control = X11Display::open(displayName);
    std::unique_ptr<X11Display> data = X11Display::open(displayName);
    if (!control || !data)
        return nullptr;
    int major = 0, minor = 0;
    if (!XRecordQueryVersion(control->get(), &major, &minor)) {
        platformWarning(QStringLiteral("The X server has no RECORD extension: typing cannot be watched."));
        return nullptr;
    }
    std::unique_ptr<X11InputRecorder> recorder(
        new X11InputRecorder(std::move(control), std::move(data), std::move(handler)));
    if (!recorder->enable())
        return nullptr;
    return recorder;
}

X11InputRecorder::X11InputRecorder(
    std::unique_ptr<X11Display> control, std::unique_ptr<X11Display> data, Handler handler)
    : control_(std::move(control))
    , data_(std::move(data))
    , handler_(std::move(handler))
{
}

X11InputRecorder::~X11InputRecorder()
{
    delete notifier_;
    if (context_) {
        X11ErrorTrap trap(control_->get(), QStringLiteral("stopping the input recording"));
        XRecordDisableContext(control_->get(), context_);
        XRecordFreeContext(control_->get(), context_);
        control_->sync();
    }
    // Closing the data connection hands on the data still buffered there: it must find the members
    // it is stored in alive.
    data_.reset();
}

bool X11InputRecorder::enable()
{
    int firstEvent = 0, firstError = 0;
    if (!XQueryExtension(control_->get(), XTestExtensionName, &xtestOpcode_, &firstEvent, &firstError))
        xtestOpcode_ = -1;
    std::unique_ptr<XRecordRange, RecordRangeDeleter> devices(XRecordAllocRange());
    std::unique_ptr<XRecordRange, RecordRangeDeleter> focus(XRecordAllocRange());
    std::unique_ptr<XRecordRange, RecordRangeDeleter> fakeInput(XRecordAllocRange());
    if (!devices || !focus || !fakeInput)
        return false;
    devices->device_events.first = KeyPress;
    devices->device_events.last = ButtonPress;
    devices->core_requests.first = devices->core_requests.last = X_ChangeKeyboardMapping;
    focus->core_requests.first = focus->core_requests.last = X_SetInputFocus;
    XRecordRange* ranges[3] = { devices.get(), focus.get(), fakeInput.get() };
    int rangeCount = 2;
    if (xtestOpcode_ >= 0) {
        fakeInput->ext_requests.ext_major.first = fakeInput->ext_requests.ext_major.last = quint8(xtestOpcode_);
        fakeInput->ext_requests.ext_minor.first = fakeInput->ext_requests.ext_minor.last = X_XTestFakeInput;
        rangeCount = 3;
    }
    XRecordClientSpec clients = XRecordAllClients;
    X11ErrorTrap trap(control_->get(), QStringLiteral("starting the input recording"));
    context_ = XRecordCreateContext(control_->get(), 0, &clients, 1, ranges, rangeCount);
    if (!context_ || trap.failed()) {
        platformWarning(QStringLiteral("Could not create a RECORD context: typing cannot be watched."));
        context_ = 0;
        return false;
    }
    if (!XRecordEnableContextAsync(data_->get(), context_, onRecordedData, reinterpret_cast<XPointer>(this))) {
        platformWarning(QStringLiteral("Could not enable the RECORD context: typing cannot be watched."));
        XRecordFreeContext(control_->get(), context_);
        context_ = 0;
        return false;
    }
    notifier_ = new QSocketNotifier(data_->socketDescriptor(), QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, &X11InputRecorder::readRecordedData);
    readRecordedData();
    return true;
}

void X11InputRecorder::readRecordedData()
{
    // The events are handed on only after Xlib is done: a handler that runs the event loop may come
    // back here, and Xlib must not be entered again from inside its own callback.
    XRecordProcessReplies(data_->get());
    if (delivering_)
        return;
    delivering_ = true;
    while (!received_.isEmpty()) {
        Event const event = received_.takeFirst();
        if (handler_)
            handler_(event);
    }
    delivering_ = false;
}

bool X11InputRecorder::takePendingOwnEvent(int type, quint32 detail)
{
    int const index = pendingOwnEvents_.indexOf(qMakePair(type, detail));
    if (index < 0)
        return false;
    // Entries before it belong to requests whose events never came (a key already up, say).
    pendingOwnEvents_.erase(pendingOwnEvents_.begin(), pendingOwnEvents_.begin() + index + 1);
    return true;
}

void X11InputRecorder::handleRequest(quint32 clientIdBase, bool clientSwapped, unsigned char const* data, int length)
{
    if (data[0] == X_ChangeKeyboardMapping) {
        // keycode count at byte 1, first keycode at byte 4, keysyms per keycode at byte 5, the
        // keysyms from byte 8 in the sender's byte order.
        int const count = data[1] * data[5];
        if (8 + 4 * count > length)
            return;
        Event event;
        event.type = Event::Type::KeyMappingChange;
        event.detail = data[4];
        event.keysymsPerKeycode = data[5];
        event.ours = clientIdBase == ownClientIdBase_;
        event.keysyms.reserve(count);
        for (int index = 0; index < count; ++index) {
            quint32 keysym = 0;
            std::memcpy(&keysym, data + 8 + 4 * index, sizeof keysym);
            event.keysyms.append(clientSwapped ? qbswap(keysym) : keysym);
        }
        received_.append(event);
        return;
    }
    if (data[0] == X_SetInputFocus) {
        // The window at byte 4, in the sender's byte order.
        quint32 window = 0;
        std::memcpy(&window, data + 4, sizeof window);
        Event event;
        event.type = Event::Type::FocusRequest;
        event.detail = clientSwapped ? qbswap(window) : window;
        event.ours = clientIdBase == ownClientIdBase_;
        received_.append(event);
        return;
    }
    // An XTestFakeInput request: type at byte 4, detail at byte 5.
    if (clientIdBase == ownClientIdBase_ && data[0] == xtestOpcode_ && data[1] == X_XTestFakeInput)
        pendingOwnEvents_.append({ data[4], data[5] });
}

void X11InputRecorder::handleRecordedData(
    int category, quint32 clientIdBase, bool clientSwapped, unsigned char const* data, int length)
{
    if (length < 8)
        return;
    if (category == XRecordFromClient) {
        handleRequest(clientIdBase, clientSwapped, data, length);
        return;
    }
    int const type = data[0] & 0x7F;
    quint32 const detail = data[1];
    Event event;
    switch (type) {
    case KeyPress: event.type = Event::Type::KeyDown; break;
    case KeyRelease: event.type = Event::Type::KeyUp; break;
    case ButtonPress: event.type = Event::Type::ButtonDown; break;
    default: return;
    }
    event.detail = detail;
    event.ours = takePendingOwnEvent(type, detail);
    received_.append(event);
}

} // namespace platform
