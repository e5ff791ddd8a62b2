#include "platform/fake/FakePlatform.h"
#include "platform/UnicodeTextFormat.h"
#include <QHashFunctions>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

struct UsKey {
    quint32 virtualKey;
    QChar plain;
    QChar shifted;
};

// The printable keys of a US keyboard.
QList<UsKey> const& usLayout()
{
    static QList<UsKey> const keys = [] {
        QList<UsKey> list;
        for (char c = 'A'; c <= 'Z'; ++c)
            list.append({ quint32(c), QChar(c).toLower(), QChar(c) });
        QString const digitShifted = QStringLiteral(")!@#$%^&*(");
        for (int d = 0; d < 10; ++d)
            list.append({ quint32('0' + d), QChar('0' + d), digitShifted.at(d) });
        list.append({ vk::Space, QChar(' '), QChar(' ') });
        list.append({ 0xBA, ';', ':' });
        list.append({ 0xBB, '=', '+' });
        list.append({ 0xBC, ',', '<' });
        list.append({ 0xBD, '-', '_' });
        list.append({ 0xBE, '.', '>' });
        list.append({ 0xBF, '/', '?' });
        list.append({ 0xC0, '`', '~' });
        list.append({ 0xDB, '[', '{' });
        list.append({ 0xDC, '\\', '|' });
        list.append({ 0xDD, ']', '}' });
        list.append({ 0xDE, '\'', '"' });
        return list;
    }();
    return keys;
}

UsKey const* usKeyForVirtualKey(quint32 virtualKey)
{
    for (UsKey const& key : usLayout())
        if (key.virtualKey == virtualKey)
            return &key;
    return nullptr;
}

QChar composeWithAccent(QChar accent, QChar base)
{
    struct Composition {
        ushort accent;
        char base;
        ushort result;
    };
    static Composition const table[] = {
        { 0x00B4, 'e', 0x00E9 },
        { 0x00B4, 'a', 0x00E1 },
        { 0x00B4, 'E', 0x00C9 },
        { '^', 'e', 0x00EA },
        { '^', 'a', 0x00E2 },
        { '`', 'e', 0x00E8 },
        { 0x00A8, 'u', 0x00FC },
        { 0x00A8, 'o', 0x00F6 },
    };
    for (Composition const& c : table)
        if (c.accent == accent.unicode() && QChar(c.base) == base)
            return QChar(c.result);
    return QChar();
}

bool isDownState(quint8 state)
{
    return (state & 0x80) != 0;
}

} // namespace

FakePlatform::FakePlatform() = default;
FakePlatform::~FakePlatform() = default;

bool FakePlatform::installKeyboardHook(KeyboardHookHandler handler)
{
    if (keyboardHookFails_)
        return false;
    keyboardHook_ = std::move(handler);
    if (hookInstallAction_)
        hookInstallAction_();
    return true;
}

void FakePlatform::removeKeyboardHook()
{
    keyboardHook_ = nullptr;
}

bool FakePlatform::installMouseHook(MouseHookHandler handler)
{
    if (mouseHookFails_)
        return false;
    mouseHook_ = std::move(handler);
    return true;
}

void FakePlatform::removeMouseHook()
{
    mouseHook_ = nullptr;
}

quint8 FakePlatform::keyState(quint32 virtualKey) const
{
    return keyStates_.value(virtualKey, 0);
}

quint32 FakePlatform::scanCodeForVirtualKey(quint32 virtualKey) const
{
    // Any stable, non-zero number serves: nothing interprets it but the fake itself.
    return virtualKey == 0 ? 0 : (virtualKey & 0xFF) + 0x100;
}

int FakePlatform::translateKeyStroke(KeyStroke const& stroke, TranslationRequest request, QString& text)
{
    translationCalls_.append({ stroke.virtualKey, request });
    text.clear();
    auto const down = [&stroke](quint32 key) { return isDownState(stroke.keyboardState[key]); };
    bool const shift = down(vk::Shift) || down(vk::LShift) || down(vk::RShift);
    bool const control = down(vk::Control) || down(vk::LControl) || down(vk::RControl);
    bool const alt = down(vk::Menu) || down(vk::LMenu) || down(vk::RMenu);
    bool const capsLock = (stroke.keyboardState[vk::Capital] & 0x01) != 0;
    quint32 const key = stroke.virtualKey;

    if (deadKeys_.contains(key) && !control && !alt) {
        if (request == TranslationRequest::OwnLayoutConsumeState)
            consumedDeadKey_ = consumedDeadKey_.isNull() ? deadKeys_.value(key) : QChar();
        return -1;
    }
    if (control && alt) {
        if (!altGr_.contains(key))
            return 0;
        text = altGr_.value(key);
        return int(text.size());
    }
    switch (key) {
    case vk::Back: text = QStringLiteral("\b"); return 1;
    case vk::Tab: text = QStringLiteral("\t"); return 1;
    case vk::Return: text = QStringLiteral("\r"); return 1;
    case vk::Escape: text = QString(QChar(0x1B)); return 1;
    default: break;
    }
    UsKey const* usKey = usKeyForVirtualKey(key);
    if (!usKey)
        return 0;
    if (control) {
        if (key >= 'A' && key <= 'Z') {
            text = QString(QChar(char16_t(key - 'A' + 1)));
            return 1;
        }
        return key == vk::Space ? (text = QStringLiteral(" "), 1) : 0;
    }
    bool const letter = key >= 'A' && key <= 'Z';
    QChar character = (shift != (letter && capsLock)) ? usKey->shifted : usKey->plain;
    if (!consumedDeadKey_.isNull() && request == TranslationRequest::OwnLayoutConsumeState) {
        QChar const composed = composeWithAccent(consumedDeadKey_, character);
        text = composed.isNull() ? QString(consumedDeadKey_) + character : QString(composed);
        consumedDeadKey_ = QChar();
        return int(text.size());
    }
    text = character;
    return 1;
}

void FakePlatform::sendInput(QVector<SyntheticInput> const& inputs)
{
    if (sendInputFails_) {
        sendInputFails_ = false;
        throw std::runtime_error("synthetic input failed");
    }
    for (SyntheticInput const& input : inputs) {
        Record r;
        r.kind = Record::Kind::Input;
        r.input = input;
        record(r);
        applyToTarget(input);
        followSyntheticModifier(input);
    }
}

void FakePlatform::beginSubstitution()
{
    Record r;
    r.kind = Record::Kind::SubstitutionBegun;
    record(r);
}

void FakePlatform::endSubstitution()
{
    Record r;
    r.kind = Record::Kind::SubstitutionEnded;
    record(r);
}

void FakePlatform::sleep(int milliseconds)
{
    Record r;
    r.kind = Record::Kind::Sleep;
    r.sleepMs = milliseconds;
    record(r);
    clockMs_ += qMax(0, milliseconds);
    ++pauseDepth_;
    if (waitAction_)
        waitAction_(milliseconds);
    if (--pauseDepth_ == 0) {
        QList<KeyboardHookEvent> const heldBack = std::exchange(heldBackKeys_, {});
        for (KeyboardHookEvent const& event : heldBack)
            sendKeyboardEvent(event);
    }
}

bool FakePlatform::keepClipboardAfterExit()
{
    clipboardTextsKeptAfterExit_.append(clipboardUnicodeText());
    return false;
}

void FakePlatform::waitForPasteToBeServed()
{
    if (waitAction_)
        waitAction_(0);
}

bool FakePlatform::openClipboard()
{
    if (clipboardOpenFailures_ > 0) {
        --clipboardOpenFailures_;
        return false;
    }
    if (clipboardOpen_)
        return false;
    clipboardOpen_ = true;
    clipboardChangedWhileOpen_ = false;
    return true;
}

void FakePlatform::closeClipboard()
{
    clipboardOpen_ = false;
    if (clipboardChangedWhileOpen_) {
        Record r;
        r.kind = Record::Kind::ClipboardChanged;
        r.clipboardText = clipboardUnicodeText();
        record(r);
    }
    clipboardChangedWhileOpen_ = false;
}

QList<quint32> FakePlatform::clipboardFormats()
{
    QList<quint32> formats;
    if (!clipboardOpen_)
        return formats;
    for (auto const& format : clipboard_)
        formats.append(format.first);
    return formats;
}

std::optional<QByteArray> FakePlatform::clipboardData(quint32 format)
{
    if (!clipboardOpen_)
        return std::nullopt;
    for (auto const& entry : clipboard_)
        if (entry.first == format)
            return entry.second;
    return std::nullopt;
}

bool FakePlatform::emptyClipboard()
{
    if (!clipboardOpen_)
        return false;
    clipboard_.clear();
    clipboardChangedWhileOpen_ = true;
    return true;
}

bool FakePlatform::setClipboardData(quint32 format, QByteArray const& data)
{
    if (!clipboardOpen_)
        return false;
    for (auto& entry : clipboard_) {
        if (entry.first == format) {
            entry.second = data;
            clipboardChangedWhileOpen_ = true;
            return true;
        }
    }
    clipboard_.append({ format, data });
    clipboardChangedWhileOpen_ = true;
    return true;
}

bool FakePlatform::isClipboardFormatAvailable(quint32 format)
{
    for (auto const& entry : clipboard_)
        if (entry.first == format)
            return true;
    return false;
}

quint32 FakePlatform::registerClipboardFormat(QString const& name)
{
    auto const it = registeredFormats_.constFind(name);
    if (it != registeredFormats_.constEnd())
        return it.value();
    quint32 const id = 0xC000 + quint32(registeredFormats_.size());
    registeredFormats_.insert(name, id);
    return id;
}

void FakePlatform::bringWindowToFront(QWindow* window)
{
    raisedWindows_.append(window);
}

bool FakePlatform::activateWindow(quint64 windowId)
{
    activatedWindows_.append(windowId);
    return true;
}

bool FakePlatform::registerHotKey(int id, quint32 modifiers, quint32 virtualKey)
{
    QPair<quint32, quint32> const hotKey { modifiers, virtualKey };
    if (takenHotKeys_.contains(hotKey) || hotKeys_.contains(id))
        return false;
    for (auto const& registered : std::as_const(hotKeys_))
        if (registered == hotKey)
            return false;
    hotKeys_.insert(id, hotKey);
    return true;
}

void FakePlatform::unregisterHotKey(int id)
{
    hotKeys_.remove(id);
}

bool FakePlatform::isHotKeyRegistered(quint32 modifiers, quint32 virtualKey) const
{
    for (auto const& registered : hotKeys_)
        if (registered == QPair<quint32, quint32> { modifiers, virtualKey })
            return true;
    return false;
}

bool FakePlatform::pressHotKey(quint32 modifiers, quint32 virtualKey)
{
    for (auto it = hotKeys_.constBegin(); it != hotKeys_.constEnd(); ++it) {
        if (it.value() == QPair<quint32, quint32> { modifiers, virtualKey }) {
            if (hotKeyHandler_)
                hotKeyHandler_(it.key());
            return true;
        }
    }
    return false;
}

void FakePlatform::playWavSound(QByteArray const& wavData)
{
    ++soundsPlayed_;
    lastSound_ = wavData;
    Record r;
    r.kind = Record::Kind::Sound;
    record(r);
}

std::optional<QString> FakePlatform::loginStartEntry(QString const& name)
{
    if (!loginStart_.contains(name))
        return std::nullopt;
    return loginStart_.value(name);
}

bool FakePlatform::setLoginStartEntry(QString const& name, QString const& command)
{
    loginStart_.insert(name, command);
    return true;
}

bool FakePlatform::removeLoginStartEntry(QString const& name)
{
    loginStart_.remove(name);
    return true;
}

void FakePlatform::showErrorBox(QString const& title, QString const& message)
{
    errorBoxes_.append(title + QStringLiteral(": ") + message);
}

bool FakePlatform::openWithDefaultHandler(QString const& filePath)
{
    openedFiles_.append(filePath);
    return true;
}

void FakePlatform::sendKeyboardEvent(KeyboardHookEvent const& event)
{
    if (holdsKeysDuringPauses_ && pauseDepth_ > 0) {
        if (!pauseKeyWatcher_ || !pauseKeyWatcher_(event))
            heldBackKeys_.append(event);
        return;
    }
    if (keyboardHook_)
        keyboardHook_(event);
}

void FakePlatform::pressKey(quint32 virtualKey)
{
    bool const switched = lastKeyPressWindow_ && *lastKeyPressWindow_ != foreground_.windowId;
    lastKeyPressWindow_ = foreground_.windowId;
    if (switched && windowSwitchHandler_)
        windowSwitchHandler_();
    bool const alt = isDown(vk::Menu);
    KeyboardHookEvent event;
    event.virtualKey = virtualKey;
    event.scanCode = scanCodeForVirtualKey(virtualKey);
    event.message = alt ? msg::SysKeyDown : msg::KeyDown;
    sendKeyboardEvent(event);
    // The hooks pass every event on: the foreground application receives the user's key too.
    applyToTarget(SyntheticInput::key(virtualKey, event.scanCode, false));
    applyToTarget(SyntheticInput::key(virtualKey, event.scanCode, true));
    event.message = alt ? msg::SysKeyUp : msg::KeyUp;
    sendKeyboardEvent(event);
}

void FakePlatform::pressKeyWith(QList<quint32> const& modifiers, quint32 virtualKey)
{
    for (quint32 modifier : modifiers)
        setKeyDown(modifier, true);
    pressKey(virtualKey);
    for (quint32 modifier : modifiers)
        setKeyDown(modifier, false);
}

void FakePlatform::typeText(QString const& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar const c = text[i];
        QString const character = text.mid(i, c.isHighSurrogate() ? 2 : 1);
        if (quint32 const altGrKey = altGr_.key(character)) {
            pressKeyWith({ vk::LControl, vk::LMenu }, altGrKey);
            i += character.size() - 1;
            continue;
        }
        for (UsKey const& key : usLayout()) {
            if (key.plain == c && key.virtualKey != vk::Space) {
                pressKey(key.virtualKey);
                break;
            }
            if (key.virtualKey == vk::Space && c == QChar(' ')) {
                pressKey(vk::Space);
                break;
            }
            if (key.shifted == c) {
                pressKeyWith({ vk::LShift }, key.virtualKey);
                break;
            }
        }
    }
}

void FakePlatform::sendMouseEvent(quint32 message)
{
    if (mouseHook_)
        mouseHook_(MouseHookEvent { message });
}

void FakePlatform::setKeyDown(quint32 virtualKey, bool down)
{
    if (down)
        userHeldKeys_.insert(virtualKey);
    else
        userHeldKeys_.remove(virtualKey);
    applyKeyState(virtualKey, down);
}

void FakePlatform::applyKeyState(quint32 virtualKey, bool down)
{
    auto const setDown = [this, down](quint32 key) {
        quint8& state = keyStates_[key];
        state = down ? quint8(state | 0x80) : quint8(state & ~0x80);
    };
    setDown(virtualKey);
    // The generic key follows its left and right variants, as it does on the real keyboard.
    quint32 generic = 0;
    if (virtualKey == vk::LShift || virtualKey == vk::RShift)
        generic = vk::Shift;
    else if (virtualKey == vk::LControl || virtualKey == vk::RControl)
        generic = vk::Control;
    else if (virtualKey == vk::LMenu || virtualKey == vk::RMenu)
        generic = vk::Menu;
    if (generic) {
        quint32 const left = generic == vk::Shift ? vk::LShift : generic == vk::Control ? vk::LControl : vk::LMenu;
        setDown(generic);
        if (!down && (isDown(left) || isDown(left + 1)))
            keyStates_[generic] |= 0x80;
    }
}

void FakePlatform::setKeyToggled(quint32 virtualKey, bool toggled)
{
    quint8& state = keyStates_[virtualKey];
    state = toggled ? quint8(state | 0x01) : quint8(state & ~0x01);
}

void FakePlatform::setForegroundApplication(QString const& executablePath, QString const& className)
{
    ForegroundWindowInfo info;
    info.exists = true;
    info.windowId = 0x1234;
    info.processId = 4242;
    info.executablePath = executablePath;
    info.className = className;
    info.rect = QRect(100, 100, 640, 480);
    foreground_ = info;
}

void FakePlatform::setClipboardContent(QList<QPair<quint32, QByteArray>> const& formats)
{
    clipboard_ = formats;
}

void FakePlatform::setClipboardUnicodeText(QString const& text)
{
    clipboard_ = { { clipformat::UnicodeText, unicodeTextFormatBytes(text) } };
}

QString FakePlatform::clipboardUnicodeText() const
{
    for (auto const& entry : clipboard_) {
        if (entry.first == clipformat::UnicodeText)
            return textFromUnicodeTextFormat(entry.second);
    }
    return QString();
}

void FakePlatform::clearRecords()
{
    records_.clear();
}

QString FakePlatform::virtualKeyName(quint32 virtualKey)
{
    switch (virtualKey) {
    case vk::Back: return QStringLiteral("Backspace");
    case vk::Tab: return QStringLiteral("Tab");
    case vk::Return: return QStringLiteral("Enter");
    case vk::Shift: return QStringLiteral("Shift");
    case vk::Control: return QStringLiteral("Ctrl");
    case vk::Menu: return QStringLiteral("Alt");
    case vk::Escape: return QStringLiteral("Escape");
    case vk::Space: return QStringLiteral("Space");
    case vk::Prior: return QStringLiteral("PageUp");
    case vk::Next: return QStringLiteral("PageDown");
    case vk::End: return QStringLiteral("End");
    case vk::Home: return QStringLiteral("Home");
    case vk::Left: return QStringLiteral("Left");
    case vk::Up: return QStringLiteral("Up");
    case vk::Right: return QStringLiteral("Right");
    case vk::Down: return QStringLiteral("Down");
    case vk::Insert: return QStringLiteral("Insert");
    case vk::Delete: return QStringLiteral("Delete");
    case vk::LWin: return QStringLiteral("Left Win");
    case vk::RWin: return QStringLiteral("Right Win");
    case vk::LShift: return QStringLiteral("Left Shift");
    case vk::RShift: return QStringLiteral("Right Shift");
    case vk::LControl: return QStringLiteral("Left Ctrl");
    case vk::RControl: return QStringLiteral("Right Ctrl");
    case vk::LMenu: return QStringLiteral("Left Alt");
    case vk::RMenu: return QStringLiteral("Right Alt");
    default: break;
    }
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return QString(QChar(char16_t(virtualKey)));
    if (virtualKey >= vk::F1 && virtualKey < vk::F1 + 24)
        return QStringLiteral("F%1").arg(virtualKey - vk::F1 + 1);
    return QStringLiteral("VK 0x%1").arg(virtualKey, 2, 16, QChar('0'));
}

QString FakePlatform::describeInput(SyntheticInput const& input)
{
    QString const name = input.kind == SyntheticInput::Kind::UnicodeUnit
        ? QStringLiteral("'%1'").arg(QChar(input.unicodeUnit))
        : virtualKeyName(input.virtualKey);
    return name + (input.keyUp ? QStringLiteral(" up") : QStringLiteral(" down"));
}

QStringList FakePlatform::describedRecords(bool withPauses, bool withClipboard) const
{
    QStringList lines;
    for (Record const& r : records_) {
        switch (r.kind) {
        case Record::Kind::Input: lines.append(describeInput(r.input)); break;
        case Record::Kind::Sleep:
            if (withPauses)
                lines.append(QStringLiteral("sleep %1").arg(r.sleepMs));
            break;
        case Record::Kind::ClipboardChanged:
            if (withClipboard)
                lines.append(QStringLiteral("clipboard '%1'").arg(r.clipboardText));
            break;
        case Record::Kind::Sound:
        case Record::Kind::SubstitutionBegun:
        case Record::Kind::SubstitutionEnded: break;
        }
    }
    return lines;
}

bool FakePlatform::isShiftDown() const
{
    return isDown(vk::Shift) || syntheticDown_.contains(vk::Shift) || syntheticDown_.contains(vk::LShift)
        || syntheticDown_.contains(vk::RShift);
}

bool FakePlatform::isDown(quint32 virtualKey) const
{
    return isDownState(keyState(virtualKey));
}

void FakePlatform::record(Record r)
{
    r.atMs = clockMs_;
    records_.append(r);
}

void FakePlatform::followSyntheticModifier(SyntheticInput const& input)
{
    // As on a real system, a synthetic modifier event changes the key state the program reads
    // back: releasing a key the user holds makes it up until it is pressed again.
    static QSet<quint32> const modifiers { vk::LShift, vk::RShift, vk::LControl, vk::RControl, vk::LMenu, vk::RMenu,
        vk::LWin, vk::RWin };
    if (input.kind == SyntheticInput::Kind::VirtualKey && modifiers.contains(input.virtualKey))
        applyKeyState(input.virtualKey, !input.keyUp);
}

void FakePlatform::applyToTarget(SyntheticInput const& input)
{
    if (input.kind == SyntheticInput::Kind::UnicodeUnit) {
        if (!input.keyUp)
            target_.insert(QString(QChar(input.unicodeUnit)));
        return;
    }
    quint32 const key = input.virtualKey;
    if (input.keyUp) {
        syntheticDown_.remove(key);
        return;
    }
    syntheticDown_.insert(key);
    // A modifier the user still holds counts as well as one the program pressed.
    bool const control = isDown(vk::Control) || syntheticDown_.contains(vk::Control)
        || syntheticDown_.contains(vk::LControl) || syntheticDown_.contains(vk::RControl);
    bool const shift = isShiftDown();
    if ((control && key == 'V') || (shift && key == vk::Insert)) {
        target_.insert(clipboardUnicodeText());
        return;
    }
    if (control && isDown(vk::Menu) && altGr_.contains(key)) {
        target_.insert(altGr_.value(key));
        return;
    }
    if (control)
        return;
    switch (key) {
    case vk::Back: target_.backspace(); return;
    case vk::Left: target_.moveLeft(); return;
    case vk::Right: target_.moveRight(); return;
    case vk::Return: target_.insert(QStringLiteral("\n")); return;
    case vk::Tab: target_.insert(QStringLiteral("\t")); return;
    default: break;
    }
    if (UsKey const* usKey = usKeyForVirtualKey(key))
        target_.insert(shift ? usKey->shifted : usKey->plain);
}

} // namespace platform
