#include "platform/x11/X11Platform.h"
#include "platform/PlatformLog.h"
#include "platform/QtErrorBox.h"
#include "platform/x11/WavPlayer.h"
#include "platform/x11/X11ClientPing.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11ClipboardKeeper.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11ErrorTrap.h"
#include "platform/x11/X11ForegroundWindow.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11InputSynthesizer.h"
#include "platform/x11/XdgAutostart.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <utility>

namespace platform {

namespace {
constexpr int kKeymapReloadDelayMs = 50;

/// Timings of the type-ahead grab, for measuring; off unless enabled through the Qt logging rules.
Q_LOGGING_CATEGORY(typeAheadTiming, "varnel.x11.typeahead", QtWarningMsg)

QByteArray qtDisplayName()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return QByteArray();
    return QByteArray(DisplayString(x11->display()));
}

bool hasXTest(X11Display& display)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XTestQueryExtension(display.get(), &eventBase, &errorBase, &major, &minor);
}

quint32 buttonMessage(quint32 button)
{
    switch (button) {
    case 1: return msg::LButtonDown;
    case 2: return msg::MButtonDown;
    case 3: return msg::RButtonDown;
    case 4:
    case 5: return msg::MouseWheel;
    case 6:
    case 7: return msg::MouseHWheel;
    default: return msg::XButtonDown;
    }
}
} // namespace

std::unique_ptr<Platform> X11Platform::create()
{
    QByteArray const displayName = qtDisplayName();
    if (displayName.isEmpty())
        return nullptr;
    std::unique_ptr<X11Display> control = X11Display::open(displayName);
    if (!control)
        return nullptr;
    std::unique_ptr<X11Platform> platform(new X11Platform(std::move(control), displayName));
    if (!platform->start())
        return nullptr;
    return platform;
}

X11Platform::X11Platform(std::unique_ptr<X11Display> control, QByteArray displayName)
    : displayName_(std::move(displayName))
    , control_(std::move(control))
    , errorReporter_(std::make_unique<X11ErrorTrap>(
          control_->get(), QStringLiteral("working with the X server"), X11ErrorTrap::Mode::Report))
    , keyboard_(*control_)
{
}

X11Platform::~X11Platform()
{
    delete keymapNotifier_; // before the connection it watches closes
}

bool X11Platform::start()
{
    if (!keyboard_.load() || !watchKeymapChanges())
        return false;
    std::unique_ptr<X11Display> synthesis = X11Display::open(displayName_);
    if (!synthesis || !hasXTest(*synthesis)) {
        platformWarning(QStringLiteral("The X server has no XTEST extension: input cannot be synthesised."));
        return false;
    }
    quint32 const ownClientIdBase = synthesis->resourceIdBase();
    synthesizer_ = std::make_unique<X11InputSynthesizer>(
        std::move(synthesis), keyboard_, [this](int milliseconds) { runEventLoop(milliseconds); },
        [this](quint32 keycode) { return waitForUserRelease(keycode); },
        [this] { return waitForForegroundToCatchUp(); });
    ping_ = X11ClientPing::open(displayName_);
    recorder_ = X11InputRecorder::start(
        displayName_, [this](X11InputRecorder::Event const& event) { onRecordedEvent(event); });
    if (!recorder_)
        return false;
    recorder_->setOwnClientIdBase(ownClientIdBase);
    spareKeycodeReturnTimer_ = new QTimer(this);
    spareKeycodeReturnTimer_->setSingleShot(true);
    spareKeycodeReturnTimer_->setInterval(kSpareKeycodeReturnDelayMs);
    connect(spareKeycodeReturnTimer_, &QTimer::timeout, this, [this] { synthesizer_->returnSpareKeycodes(); });
    clipboard_
        = std::make_unique<X11Clipboard>([this](int milliseconds, std::function<void(QEventLoop&)> const& stopWhen) {
              runEventLoop(milliseconds, stopWhen);
          });
    foreground_ = std::make_unique<X11ForegroundWindow>(*control_);
    hotKeys_ = std::make_unique<X11HotKeys>(keyboard_);
    sound_ = std::make_unique<WavPlayer>();
    autostart_ = std::make_unique<XdgAutostart>();
    return true;
}

bool X11Platform::watchKeymapChanges()
{
    keymapWatch_ = X11Display::open(displayName_);
    int opcode = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!keymapWatch_ || !XkbQueryExtension(keymapWatch_->get(), &opcode, &xkbEventBase_, &errorBase, &major, &minor))
        return false;
    unsigned int const events = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(keymapWatch_->get(), XkbUseCoreKbd, events, events);
    keymapWatch_->sync();
    keymapReloadTimer_ = new QTimer(this);
    keymapReloadTimer_->setSingleShot(true);
    keymapReloadTimer_->setInterval(kKeymapReloadDelayMs);
    connect(keymapReloadTimer_, &QTimer::timeout, this, &X11Platform::reloadKeymap);
    keymapNotifier_ = new QSocketNotifier(keymapWatch_->socketDescriptor(), QSocketNotifier::Read, this);
    connect(keymapNotifier_, &QSocketNotifier::activated, this, &X11Platform::readKeymapEvents);
    return true;
}

void X11Platform::readKeymapEvents()
{
    bool changed = false;
    while (XPending(keymapWatch_->get()) > 0) {
        XEvent event;
        XNextEvent(keymapWatch_->get(), &event);
        changed = changed || event.type == xkbEventBase_ || event.type == MappingNotify;
        if (event.type == xkbEventBase_)
            newKeyboardPending_
                = newKeyboardPending_ || reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbNewKeyboardNotify;
    }
    if (changed)
        keymapReloadTimer_->start();
}

void X11Platform::reloadKeymap()
{
    // A remapping of our own is under way: the keymap is read once it has been put back.
    if (synthesizing_) {
        keymapReloadPending_ = true;
        return;
    }
    keymapReloadPending_ = false;
    if (newKeyboardPending_)
        keyboard_.forgetKeyMappingChanges();
    newKeyboardPending_ = false;
    keyboard_.load();
}

void X11Platform::onRecordedEvent(X11InputRecorder::Event const& event)
{
    if (event.type == X11InputRecorder::Event::Type::KeyMappingChange) {
        keyboard_.noteKeyMappingChange(event.detail, event.keysymsPerKeycode, event.keysyms);
        return;
    }
    if (event.type == X11InputRecorder::Event::Type::FocusRequest) {
        // A request read now may come after keys still waiting for their handler: it takes effect
        // in the order the server took it. Ours (handing the focus back after an input prompt,
        // say) count as well.
        if (pauseDepth_ > 0 || !deferred_.isEmpty())
            deferred_.append({ event, keyboard_.state() });
        else
            focusRequested_ = event.detail;
        return;
    }
    PendingEvent const pending { event, keyboard_.state() };
    if (event.type != X11InputRecorder::Event::Type::ButtonDown) {
        bool const down = event.type == X11InputRecorder::Event::Type::KeyDown;
        keyboard_.noteKeyEvent(event.detail, down);
        if (!event.ours) {
            if (down) {
                lastUserKeyRead_.start();
                keycodesHeldByUser_.insert(event.detail);
            } else {
                keycodesHeldByUser_.remove(event.detail);
            }
        } else if (!down) {
            // Our release really let go of a key the user held on the same input device: the
            // server drops the user's own release that follows, so the hold ends here. Pressing
            // the key again later would leave it stuck down.
            keycodesHeldByUser_.remove(event.detail);
        }
    }
    if (event.ours)
        return;
    bool const isButton = event.type == X11InputRecorder::Event::Type::ButtonDown;
    if (isButton ? !mouseHook_ : !keyboardHook_)
        return;
    if (pauseDepth_ > 0 || !deferred_.isEmpty()) { // in order behind the events still waiting
        if (!watcherTakes(pending))
            deferred_.append(pending);
    } else {
        deliver(pending);
    }
}

void X11Platform::deliver(PendingEvent const& pending)
{
    if (pending.event.type == X11InputRecorder::Event::Type::FocusRequest) {
        focusRequested_ = pending.event.detail;
        return;
    }
    if (pending.event.type == X11InputRecorder::Event::Type::ButtonDown) {
        if (mouseHook_)
            mouseHook_(MouseHookEvent { buttonMessage(pending.event.detail) });
        return;
    }
    if (keyboardHook_)
        deliverKey(pending);
}

void X11Platform::deliverKey(PendingEvent const& pending)
{
    if (pending.event.type == X11InputRecorder::Event::Type::KeyDown)
        noteFocusOfKeyPress();
    KeyboardHookEvent const event = hookEventFor(pending);
    currentEvent_ = &pending;
    KeyboardHookHandler const handler = keyboardHook_; // the handler may remove the hook
    handler(event);
    currentEvent_ = nullptr;
}

void X11Platform::noteFocusOfKeyPress()
{
    // Only where the focus ended counts: a window manager may hand it around on the way.
    bool const switched = focusAtKeyPress_ != focusRequested_;
    focusAtKeyPress_ = focusRequested_;
    if (switched && windowSwitchHandler_)
        windowSwitchHandler_();
}

bool X11Platform::watcherTakes(PendingEvent const& pending)
{
    if (!pauseKeyWatcher_ || pending.event.type == X11InputRecorder::Event::Type::ButtonDown)
        return false;
    KeyboardHookEvent const event = hookEventFor(pending);
    currentEvent_ = &pending;
    PauseKeyWatcher const watcher = pauseKeyWatcher_;
    bool const taken = watcher(event);
    currentEvent_ = nullptr;
    return taken;
}

KeyboardHookEvent X11Platform::hookEventFor(PendingEvent const& pending)
{
    PendingEvent const* const previous = std::exchange(currentEvent_, &pending);
    bool const press = pending.event.type == X11InputRecorder::Event::Type::KeyDown;
    bool const altWithoutControl = (keyState(vk::Menu) & 0x80) && !(keyState(vk::Control) & 0x80);
    currentEvent_ = previous;
    KeyboardHookEvent event;
    if (press)
        event.message = altWithoutControl ? msg::SysKeyDown : msg::KeyDown;
    else
        event.message = altWithoutControl ? msg::SysKeyUp : msg::KeyUp;
    event.virtualKey = keyboard_.virtualKeyForKeycode(pending.event.detail, pending.state);
    event.scanCode = pending.event.detail;
    return event;
}

void X11Platform::deliverDeferredEvents()
{
    while (pauseDepth_ == 0 && !deferred_.isEmpty())
        deliver(deferred_.takeFirst());
}

void X11Platform::runEventLoop(int milliseconds, std::function<void(QEventLoop&)> const& stopWhen)
{
    ++pauseDepth_;
    {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &X11Platform::sleepInterrupted, &loop, &QEventLoop::quit);
        if (stopWhen)
            stopWhen(loop);
        timer.start(qMax(0, milliseconds));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    --pauseDepth_;
    if (pauseDepth_ == 0 && !deferred_.isEmpty())
        QTimer::singleShot(0, this, &X11Platform::deliverDeferredEvents);
}

bool X11Platform::installKeyboardHook(KeyboardHookHandler handler)
{
    keyboardHook_ = std::move(handler);
    return recorder_ != nullptr;
}

void X11Platform::removeKeyboardHook()
{
    keyboardHook_ = nullptr;
    deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(),
                        [](PendingEvent const& pending) {
                            return pending.event.type != X11InputRecorder::Event::Type::ButtonDown;
                        }),
        deferred_.end());
}

void X11Platform::setPauseKeyWatcher(PauseKeyWatcher watcher)
{
    pauseKeyWatcher_ = std::move(watcher);
}

bool X11Platform::installMouseHook(MouseHookHandler handler)
{
    mouseHook_ = std::move(handler);
    return recorder_ != nullptr;
}

void X11Platform::removeMouseHook()
{
    mouseHook_ = nullptr;
}

quint8 X11Platform::keyState(quint32 virtualKey) const
{
    return keyboard_.keyState(currentEvent_ ? currentEvent_->state : keyboard_.state(), virtualKey);
}

void X11Platform::takeInRecordedEvents()
{
    // Events taken in here wait for their handler until the work under way has ended.
    ++pauseDepth_;
    if (recorder_)
        recorder_->readPendingData();
    --pauseDepth_;
    if (pauseDepth_ == 0 && !deferred_.isEmpty())
        QTimer::singleShot(0, this, &X11Platform::deliverDeferredEvents);
}

bool X11Platform::waitForUserRelease(quint32 keycode)
{
    QElapsedTimer waited;
    waited.start();
    // The user's release may be waiting on the socket, or come in a moment.
    for (takeInRecordedEvents(); keycodesHeldByUser_.contains(keycode); takeInRecordedEvents()) {
        if (waited.elapsed() >= kHeldKeyWaitMs)
            return false;
        runEventLoop(kHeldKeyPollMs);
    }
    return true;
}

bool X11Platform::isKeyHeldByUser(quint32 virtualKey)
{
    // The user's release may be waiting on the socket.
    takeInRecordedEvents();
    X11KeyboardState state = keyboard_.state();
    state.downKeycodes = keycodesHeldByUser_;
    return (keyboard_.keyState(state, virtualKey) & 0x80) != 0;
}

quint32 X11Platform::scanCodeForVirtualKey(quint32 virtualKey) const
{
    return keyboard_.keycodeForVirtualKey(virtualKey);
}

int X11Platform::translateKeyStroke(KeyStroke const& stroke, TranslationRequest, QString& text)
{
    // X has one layout for everybody, so every request reads the same keymap. Only the key event
    // being handed on goes through the compose state, so that it follows the user's dead keys as
    // the applications do; any other stroke (building a key table, say) is looked at alone.
    bool const isEventBeingHandled = currentEvent_ && currentEvent_->event.detail == stroke.scanCode;
    return keyboard_.translate(
        stroke, isEventBeingHandled ? currentEvent_->state : keyboard_.state(), isEventBeingHandled, text);
}

void X11Platform::beginSubstitution()
{
    // Keys typed from here on reach the target only when the substitution's input is complete.
    bool const taken = synthesizer_->takeKeyboard();
    if (taken && lastUserKeyRead_.isValid())
        qCDebug(typeAheadTiming, "keyboard grabbed %.2f ms after the last key press was read",
            double(lastUserKeyRead_.nsecsElapsed()) / 1e6);
}

void X11Platform::endSubstitution()
{
    QElapsedTimer playing;
    playing.start();
    if (pasteServed_.isValid() && pasteServed_.elapsed() < kPlaybackAfterPasteMs && synthesizer_->hasTypedKeys())
        runEventLoop(int(kPlaybackAfterPasteMs - pasteServed_.elapsed()));
    pasteServed_.invalidate();
    synthesizer_->releaseKeyboard();
    qCDebug(typeAheadTiming, "keyboard released after %.2f ms", double(playing.nsecsElapsed()) / 1e6);
}

void X11Platform::sendInput(QVector<SyntheticInput> const& inputs)
{
    waitForPasteToSettle();
    synthesizing_ = true;
    synthesizer_->send(inputs);
    synthesizing_ = false;
    if (synthesizer_->hasLentSpareKeycodes())
        spareKeycodeReturnTimer_->start();
    if (keymapReloadPending_)
        keymapReloadTimer_->start();
}

void X11Platform::sleep(int milliseconds)
{
    runEventLoop(milliseconds);
}

void X11Platform::interruptSleep()
{
    emit sleepInterrupted();
}

bool X11Platform::openClipboard()
{
    // Qt may still be sending the last paste's text: the clipboard changes only once it settled.
    waitForPasteToSettle();
    return clipboard_->open();
}

void X11Platform::closeClipboard()
{
    clipboard_->close();
}

QList<quint32> X11Platform::clipboardFormats()
{
    return clipboard_->formats();
}

std::optional<QByteArray> X11Platform::clipboardData(quint32 format)
{
    return clipboard_->data(format);
}

bool X11Platform::emptyClipboard()
{
    return clipboard_->empty();
}

bool X11Platform::setClipboardData(quint32 format, QByteArray const& data)
{
    return clipboard_->setData(format, data);
}

bool X11Platform::isClipboardFormatAvailable(quint32 format)
{
    return clipboard_->isAvailable(format);
}

quint32 X11Platform::registerClipboardFormat(QString const& name)
{
    return clipboard_->registerFormat(name);
}

QList<ClipboardPrivacyMark> X11Platform::clipboardPrivacyMarks() const
{
    return { X11Clipboard::privacyMark() };
}

bool X11Platform::keepClipboardAfterExit()
{
    return X11ClipboardKeeper::handOver(*control_);
}

void X11Platform::waitForPasteToBeServed()
{
    if (!clipboard_->wasContentRequestedSinceCommit() && !waitForPasteRequest())
        platformWarning(QStringLiteral("The target did not fetch the pasted text."));
    pasteServed_.start();
}

void X11Platform::waitForPasteToSettle()
{
    // Qt answers the request right after the filter saw it; large contents take a few more turns.
    // Without this wait the target reads keys sent next (the cursor moves) before the text arrives.
    // (A window's answer to a ping tells that it has read its events, not that it has handled
    // them: GTK answers before it inserts the text it has received.) Only keys that follow wait:
    // a substitution that ends with its paste ends at once.
    if (pasteServed_.isValid() && pasteServed_.elapsed() < kPasteSettleMs)
        runEventLoop(int(kPasteSettleMs - pasteServed_.elapsed()));
}

bool X11Platform::waitForPasteRequest()
{
    // A window that answers pings has at least read the paste keys once it answers; from then on
    // it gets the usual time to ask for the text. Until then it may just be busy, and the keys
    // sent next must not overtake the paste, so it is given long.
    QElapsedTimer waited;
    waited.start();
    bool const pinged = pingForegroundWindow();
    runEventLoop(pinged ? kBusyTargetPasteTimeoutMs : X11Clipboard::kPasteTimeoutMs, [&](QEventLoop& loop) {
        connect(clipboard_.get(), &X11Clipboard::contentRequested, &loop, &QEventLoop::quit);
        if (!pinged)
            return;
        auto const afterAnswer = [&loop, &waited] {
            qint64 const rest = std::max<qint64>(0, X11Clipboard::kPasteTimeoutMs - waited.elapsed());
            QTimer::singleShot(int(rest), &loop, &QEventLoop::quit);
        };
        if (ping_->wasAnswered())
            afterAnswer();
        else
            connect(ping_.get(), &X11ClientPing::answered, &loop, afterAnswer);
    });
    return clipboard_->wasContentRequestedSinceCommit();
}

bool X11Platform::pingForegroundWindow()
{
    return ping_ && foreground_ && ping_->send(foreground_->clientWindow());
}

bool X11Platform::waitForForegroundToCatchUp()
{
    if (!pingForegroundWindow())
        return false;
    if (!ping_->wasAnswered()) {
        runEventLoop(kCatchUpTimeoutMs,
            [this](QEventLoop& loop) { connect(ping_.get(), &X11ClientPing::answered, &loop, &QEventLoop::quit); });
    }
    return ping_->wasAnswered();
}

ForegroundWindowInfo X11Platform::foregroundWindow()
{
    return foreground_->find();
}

void X11Platform::bringWindowToFront(QWindow* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->requestActivate();
}

bool X11Platform::activateWindow(quint64 windowId)
{
    return foreground_->activate(windowId);
}

bool X11Platform::registerHotKey(int id, quint32 modifiers, quint32 virtualKey)
{
    return hotKeys_->registerHotKey(id, modifiers, virtualKey);
}

void X11Platform::unregisterHotKey(int id)
{
    hotKeys_->unregisterHotKey(id);
}

void X11Platform::setHotKeyHandler(HotKeyHandler handler)
{
    hotKeys_->setHandler(std::move(handler));
}

void X11Platform::playWavSound(QByteArray const& wavData)
{
    sound_->play(wavData);
}

std::optional<QString> X11Platform::loginStartEntry(QString const& name)
{
    return autostart_->entry(name);
}

bool X11Platform::setLoginStartEntry(QString const& name, QString const& command)
{
    return autostart_->setEntry(name, command);
}

bool X11Platform::removeLoginStartEntry(QString const& name)
{
    return autostart_->removeEntry(name);
}

void X11Platform::showErrorBox(QString const& title, QString const& message)
{
    showQtErrorBox(title, message);
}

} // namespace platform
