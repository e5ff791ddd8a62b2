#ifndef VARNEL_PLATFORM_X11_X11CLIPBOARD_H
#define VARNEL_PLATFORM_X11_X11CLIPBOARD_H

#include "platform/PlatformTypes.h"
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QEventLoop;
class QMimeData;
class QWindow;

namespace platform {

/// The raw clipboard of the interface over QClipboard. Format 13 is the text (UTF-16 with its
/// terminating NUL), every other format the owner offers is a MIME type under a registered number,
/// read and written byte for byte; meta targets (TARGETS, MULTIPLE, ...) and Qt's own image
/// conversion are not formats. Changes between emptying and closing are collected and put on the
/// clipboard at once when it is closed.
///
/// On X11 the clipboard's owner answers each paste from its event loop, so it also watches the
/// selection requests that Qt serves, to tell when a paste has fetched the content.
class X11Clipboard : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    static constexpr int kPasteTimeoutMs = 1000;
    static constexpr int kTimestampTimeoutMs = 500;
    /// Runs the event loop for up to some milliseconds; the second argument may end it early.
    using EventLoopRunner = std::function<void(int milliseconds, std::function<void(QEventLoop&)> const& stopWhen)>;

    explicit X11Clipboard(EventLoopRunner runEventLoop);
    ~X11Clipboard() override;

    bool open();
    void close();
    QList<quint32> formats() const;
    std::optional<QByteArray> data(quint32 format) const;
    bool empty();
    bool setData(quint32 format, QByteArray const& data);
    bool isAvailable(quint32 format) const { return formats().contains(format); }
    quint32 registerFormat(QString const& name);
    static ClipboardPrivacyMark privacyMark();
    /// True once a client fetched (a data format of) the content put there last.
    bool wasContentRequestedSinceCommit() const { return requestsServed_ > requestsServedAtCommit_; }

    bool nativeEventFilter(QByteArray const& eventType, void* message, qintptr* result) override;

signals:
    void contentRequested();
    void serverTimeReceived();

private:
    quint32 formatForMimeType(QString const& mimeType) const;
    QString mimeTypeForFormat(quint32 format) const;
    void commit();
    void refreshQtServerTime();
    /// The targets Qt answers with data for `content`: a request for another one fetches nothing.
    void noteServedTargets(QMimeData const& content);
    bool servesContentFor(quint32 target);
    QString atomName(quint32 atom);

    EventLoopRunner runEventLoop_;
    mutable QStringList registeredMimeTypes_; ///< format 0xC000 + i is registeredMimeTypes_[i]
    std::unique_ptr<QWindow> timeWindow_;
    quint32 timeAtom_ = 0;
    std::unique_ptr<QMimeData> pending_;
    bool isOpen_ = false;
    quint32 clipboardAtom_ = 0;
    QList<quint32> nonPasteTargetAtoms_; ///< requests for these do not fetch the content
    QSet<QString> servedTargets_; ///< what the content put there last is handed out as
    bool servesImages_ = false; ///< in any image format Qt converts to
    QHash<quint32, QString> atomNames_;
    int requestsServed_ = 0;
    int requestsServedAtCommit_ = 0;
};

} // namespace platform

#endif
