#ifndef VARNEL_PLATFORM_WIN_WINCLIPBOARD_H
#define VARNEL_PLATFORM_WIN_WINCLIPBOARD_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace platform::win {

/// The raw clipboard: one attempt per call (callers retry), every format read and written as the
/// bytes of its global memory block. It opens the clipboard with a message-only window of its own,
/// because a clipboard emptied without an owner window refuses new data.
class WinClipboard {
public:
    WinClipboard();
    ~WinClipboard();
    WinClipboard(WinClipboard const&) = delete;
    WinClipboard& operator=(WinClipboard const&) = delete;

    bool open();
    void close();
    QList<quint32> formats() const;
    /// Nothing for a format that is not a memory block, or whose block cannot be read.
    std::optional<QByteArray> data(quint32 format) const;
    bool empty();
    bool setData(quint32 format, QByteArray const& data);
    bool isAvailable(quint32 format) const;
    quint32 registerFormat(QString const& name) const;

private:
    void* window_ = nullptr;
    bool open_ = false;
};

} // namespace platform::win

#endif
