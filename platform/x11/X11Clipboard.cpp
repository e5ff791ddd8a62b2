/*
 * Gives the interface's numbered clipboard formats on top of QClipboard: format 13 is Qt's text,
 * and other MIME types get numbers from 0xC000 in the order first seen. Writes collect in a
 * pending QMimeData that commit() hands to Qt when the clipboard is closed, or at once when it was
 * never opened. Before that, commit() refreshes Qt's server time with a property change on a
 * private window and waits for the native event filter to see its notification. The same filter
 * counts CLIPBOARD selection requests for targets the committed content is served in, which
 * wasContentRequestedSinceCommit() compares with the count taken at commit.
 */
#include "platform/x11/X11Clipboard.h"
#include "platform/PlatformLog.h"
#include "platform/UnicodeTextFormat.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <QWindow>
#include <algorithm>
#include <xcb/xcb.h>

namespace platform {

namespace {
constexpr quint32 kUnicodeTextFormat = 13;
constexpr quint32 kFirstRegisteredFormat = 0xC000;

QString const kTextMimeType = QStringLiteral("text/plain");
QString const kUtf8TextMimeType = QStringLiteral("text/plain;charset=utf-8");

/// Targets that describe the selection rather than hold its content.
char const* const kMetaTargets[] = { "TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "DELETE", "INSERT_SELECTION",
    "INSERT_PROPERTY", "_GTK_SELECTION_TARGETS" };

/// KDE's convention, followed by the clipboard managers: content offered with this target set to
/// "secret" stays out of their history.
char const* const kPrivacyHintTarget = "x-kde-passwordManagerHint";

// Skipped are the meta targets, Qt's image conversion and any text/plain variant with a charset
// other than UTF-8; bare text/plain passes and maps to format 13.
bool isFormatLess(QString const& mimeType)
{
    static QSet<QString> const skipped = [] {
        QSet<QString> names { QStringLiteral("application/x-qt-image") };
        for (char const* target : kMetaTargets)
            names.insert(QString::fromLatin1(target));
        return names;
    }();
    return skipped.contains(mimeType)
        || (mimeType.startsWith(QLatin1String("text/plain;")) && mimeType != kUtf8TextMimeType);
}

// Null without an application or off X11. The atoms then stay 0, which turns off the time refresh
// and the request counting.
xcb_connection_t* qtConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

/// What Qt hands out for text besides the MIME type itself.
char const* const kTextTargets[]
    = { "UTF8_STRING", "STRING", "TEXT", "COMPOUND_TEXT", "text/plain", "text/plain;charset=utf-8" };

// Returns 0 when the server sends no reply; xcb allocates the reply with malloc, so free()
// releases it, null included.
quint32 internAtom(xcb_connection_t* connection, char const* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr);
    quint32 const atom = reply ? reply->atom : 0;
    free(reply);
    return atom;
}
} // namespace

X11Clipboard::X11Clipboard(EventLoopRunner runEventLoop)
    : runEventLoop_(std::move(runEventLoop))
{
    if (xcb_connection_t* connection = qtConnection()) {
        clipboardAtom_ = internAtom(connection, "CLIPBOARD");
        timeAtom_ = internAtom(connection, "_VARNEL_SERVER_TIME");
        // Created at once so that the window has a native id for the property change in
        // refreshQtServerTime().
        timeWindow_ = std::make_unique<QWindow>();
        timeWindow_->create();
        for (char const* target : kMetaTargets)
            nonPasteTargetAtoms_.append(internAtom(connection, target));
        // A clipboard manager reads the hint to decide whether to keep the content: that is no paste.
        nonPasteTargetAtoms_.append(internAtom(connection, kPrivacyHintTarget));
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Clipboard::~X11Clipboard()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11Clipboard::open()
{
    // Opening only starts collecting: changes stay pending until close() commits them.
    isOpen_ = true;
    return true;
}

void X11Clipboard::close()
{
    isOpen_ = false;
    commit();
}

QList<quint32> X11Clipboard::formats() const
{
    QList<quint32> result;
    // While changes are pending, their formats are reported as written, without the filtering
    // applied to Qt's content.
    if (pending_) {
        for (QString const& mimeType : pending_->formats())
            result.append(formatForMimeType(mimeType));
        return result;
    }
    QMimeData const* content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!content)
        return result;
    for (QString const& mimeType : content->formats()) {
        if (isFormatLess(mimeType))
            continue;
        quint32 const format = formatForMimeType(mimeType);
        // text/plain and its UTF-8 variant both map to 13, so the second is dropped here.
        if (!result.contains(format))
            result.append(format);
    }
    return result;
}

std::optional<QByteArray> X11Clipboard::data(quint32 format) const
{
    QMimeData const* content
        = pending_ ? pending_.get() : QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!content)
        return std::nullopt;
    // Format 13 is built by unicodeTextFormatBytes from content->text(), not copied from the bytes
    // of a MIME type.
    if (format == kUnicodeTextFormat) {
        if (!content->hasText())
            return std::nullopt;
        return unicodeTextFormatBytes(content->text());
    }
    QString const mimeType = mimeTypeForFormat(format);
    if (mimeType.isEmpty() || !content->hasFormat(mimeType))
        return std::nullopt;
    return content->data(mimeType);
}

bool X11Clipboard::empty()
{
    // Emptying replaces any pending content, dropping setData() calls made before it in the same
    // open session.
    pending_ = std::make_unique<QMimeData>();
    if (!isOpen_)
        commit();
    return true;
}

bool X11Clipboard::setData(quint32 format, QByteArray const& data)
{
    if (!pending_)
        pending_ = std::make_unique<QMimeData>();
    if (format == kUnicodeTextFormat) {
        pending_->setText(textFromUnicodeTextFormat(data));
    } else {
        QString const mimeType = mimeTypeForFormat(format);
        if (mimeType.isEmpty())
            return false;
        pending_->setData(mimeType, data);
    }
    // Outside open()/close() each call commits alone: commit() releases pending_, so a second
    // setData() starts a fresh QMimeData holding only its own format.
    if (!isOpen_)
        commit();
    return true;
}

ClipboardPrivacyMark X11Clipboard::privacyMark()
{
    QString const target = QString::fromLatin1(kPrivacyHintTarget);
    return { target, target, QByteArrayLiteral("secret") };
}

quint32 X11Clipboard::registerFormat(QString const& name)
{
    // Web pages travel as text/html on X11; the Windows header of "HTML Format" has no meaning here.
    if (name == QLatin1String("HTML Format"))
        return formatForMimeType(QStringLiteral("text/html"));
    // Any other name is taken as a MIME type, so registering the same name twice gives the same
    // number.
    return formatForMimeType(name);
}

quint32 X11Clipboard::formatForMimeType(QString const& mimeType) const
{
    if (mimeType == kTextMimeType || mimeType == kUtf8TextMimeType)
        return kUnicodeTextFormat;
    // Example: the first new type, say text/html, gets index 0 and so format 0xC000, and the next
    // new one 0xC001; asking for text/html again finds index 0.
    int index = int(registeredMimeTypes_.indexOf(mimeType));
    if (index < 0) {
        registeredMimeTypes_.append(mimeType);
        index = int(registeredMimeTypes_.size()) - 1;
    }
    return kFirstRegisteredFormat + quint32(index);
}

QString X11Clipboard::mimeTypeForFormat(quint32 format) const
{
    if (format == kUnicodeTextFormat)
        return kTextMimeType;
    // The unsigned subtraction wraps for formats below 0xC000, hence the explicit comparison
    // besides the range check.
    quint32 const index = format - kFirstRegisteredFormat;
    if (format < kFirstRegisteredFormat || index >= quint32(registeredMimeTypes_.size()))
        return QString();
    return registeredMimeTypes_.at(int(index));
}

void X11Clipboard::commit()
{
    if (!pending_)
        return;
    // The refresh has to come before setMimeData() below, which is where Qt claims the selection
    // with its stored time.
    refreshQtServerTime();
    noteServedTargets(*pending_);
    // QClipboard takes ownership of the released QMimeData, and pending_ is left empty for the
    // next round of changes.
    QGuiApplication::clipboard()->setMimeData(pending_.release(), QClipboard::Clipboard);
    // Requests counted before this point belong to earlier content;
    // wasContentRequestedSinceCommit() compares against this snapshot.
    requestsServedAtCommit_ = requestsServed_;
    if (!QGuiApplication::clipboard()->ownsClipboard())
        platformWarning(QStringLiteral("Could not take the ownership of the clipboard."));
}

void X11Clipboard::refreshQtServerTime()
{
    // Qt claims the selection with the server time of the last event it got. A program in the
    // background gets few events, so that time can be older than the current owner's claim, and the
    // server then ignores ours. A property change on a window of Qt's brings a fresh time.
    xcb_connection_t* connection = qtConnection();
    if (!connection || !timeWindow_ || !timeAtom_)
        return;
    // Appending zero bytes leaves the property as it was, but the server still sends a
    // PropertyNotify that carries the current server time.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(timeWindow_->winId()), timeAtom_,
        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
    // Waits up to kTimestampTimeoutMs; serverTimeReceived from the event filter ends the wait
    // early, and on a timeout commit() goes on with Qt's old time.
    runEventLoop_(kTimestampTimeoutMs,
        [this](QEventLoop& loop) { connect(this, &X11Clipboard::serverTimeReceived, &loop, &QEventLoop::quit); });
}

bool X11Clipboard::nativeEventFilter(QByteArray const& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !clipboardAtom_)
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The mask clears the bit X sets on events delivered through SendEvent, so those events match
    // as well.
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
        auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (timeWindow_ && notify->window == timeWindow_->winId() && notify->atom == timeAtom_)
            emit serverTimeReceived(); // Qt takes the time from it after this filter
        return false;
    }
    if ((event->response_type & 0x7F) != XCB_SELECTION_REQUEST)
        return false;
    auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
    // Only CLIPBOARD requests for a target the content is served in count. TARGETS queries, the
    // privacy hint and requests for formats the content lacks do not.
    if (request->selection == clipboardAtom_ && servesContentFor(request->target)) {
        ++requestsServed_;
        emit contentRequested();
    }
    return false; // Qt serves it
}

void X11Clipboard::noteServedTargets(QMimeData const& content)
{
    // Rebuilt at each commit, so that only the newest content's targets count.
    servedTargets_.clear();
    for (QString const& mimeType : content.formats())
        servedTargets_.insert(mimeType);
    // Text is also handed out under the X11 text targets, so a paste through UTF8_STRING or STRING
    // counts as a fetch.
    if (content.hasText())
        for (char const* target : kTextTargets)
            servedTargets_.insert(QString::fromLatin1(target));
    // With an image present, Qt can convert to other image types, so any image/ target then
    // counts.
    servesImages_ = content.hasImage()
        || std::any_of(servedTargets_.cbegin(), servedTargets_.cend(),
            [](QString const& target) { return target.startsWith(QLatin1String("image/")); });
}

bool X11Clipboard::servesContentFor(quint32 target)
{
    // GTK asks for its own rich text first and takes plain text only once that is refused: the
    // refused request fetched nothing.
    if (nonPasteTargetAtoms_.contains(target))
        return false;
    // Targets arrive as atoms and are compared by name; atomName() caches the names to spare a
    // server round trip on each request.
    QString const name = atomName(target);
    return servedTargets_.contains(name) || (servesImages_ && name.startsWith(QLatin1String("image/")));
}

QString X11Clipboard::atomName(quint32 atom)
{
    auto const known = atomNames_.constFind(atom);
    if (known != atomNames_.cend())
        return *known;
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return QString();
    xcb_get_atom_name_reply_t* reply
        = xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
    QString name;
    if (reply)
        name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    free(reply);
    atomNames_.insert(atom, name);
    return name;
}

} // namespace platform
