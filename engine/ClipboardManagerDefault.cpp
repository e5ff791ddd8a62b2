#include "engine/ClipboardManagerDefault.h"
#include "platform/Platform.h"
#include "platform/UnicodeTextFormat.h"
#include <QRegularExpression>

namespace {

/// Holds the raw clipboard open for one operation. Another program may hold it for a moment, so
/// opening is tried a few times; it is closed again whatever happens.
class OpenClipboard {
public:
    OpenClipboard()
    {
        constexpr int attempts = 20;
        constexpr int pauseMs = 50;
        for (int attempt = 0; attempt < attempts && !open_; ++attempt) {
            if (attempt > 0)
                platform::thePlatform().sleep(pauseMs);
            open_ = platform::thePlatform().openClipboard();
        }
    }
    ~OpenClipboard()
    {
        if (open_)
            platform::thePlatform().closeClipboard();
    }
    OpenClipboard(OpenClipboard const&) = delete;
    OpenClipboard& operator=(OpenClipboard const&) = delete;
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};

QString textOnOpenClipboard(platform::Platform& system)
{
    if (!system.isClipboardFormatAvailable(platform::clipformat::UnicodeText))
        return QString();
    std::optional<QByteArray> const data = system.clipboardData(platform::clipformat::UnicodeText);
    return data ? platform::textFromUnicodeTextFormat(*data) : QString();
}

/// A header value of the HTML clipboard format, -1 when it is missing or not a number.
int htmlHeaderValue(QString const& content, QString const& name)
{
    QRegularExpression const expression(QStringLiteral("^\\s*%1:(-?[\\d]+)\\s*$").arg(name),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QRegularExpressionMatch const match = expression.match(content);
    bool ok = false;
    int const value = match.hasMatch() ? match.captured(1).toInt(&ok) : -1;
    return ok ? value : -1;
}

QString htmlFromClipboardFormat(QByteArray bytes)
{
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    QString const content = QString::fromUtf8(bytes);
    for (auto const& [startName, endName] : { std::pair { QStringLiteral("StartHTML"), QStringLiteral("EndHTML") },
             std::pair { QStringLiteral("StartFragment"), QStringLiteral("EndFragment") } }) {
        int const start = htmlHeaderValue(content, startName);
        int const end = htmlHeaderValue(content, endName);
        if (start >= 0 && end >= 0)
            return content.mid(start, end - start + 1);
    }
    return QString();
}

} // namespace

void ClipboardManagerDefault::backupClipboard()
{
    backup_.clear();
    OpenClipboard const clipboard;
    if (!clipboard.isOpen())
        return;
    platform::Platform& system = platform::thePlatform();
    for (quint32 const format : system.clipboardFormats()) {
        std::optional<QByteArray> const data = system.clipboardData(format);
        if (data && !data->isEmpty())
            backup_.append(std::make_shared<ClipBoardFormatData>(ClipBoardFormatData { format, *data }));
    }
}

void ClipboardManagerDefault::restoreClipboard()
{
    if (backup_.isEmpty())
        return;
    OpenClipboard const clipboard;
    if (!clipboard.isOpen())
        return;
    platform::Platform& system = platform::thePlatform();
    // Whatever the user copied since the paste is newer than the backup: it stays.
    if (textOnOpenClipboard(system) != textPutThere_) {
        backup_.clear();
        return;
    }
    system.emptyClipboard();
    // A format the clipboard refuses is skipped; the others still come back.
    for (SpClipBoardFormatData const& record : std::as_const(backup_))
        if (!record->data.isEmpty())
            system.setClipboardData(record->format, record->data);
    backup_.clear();
}

bool ClipboardManagerDefault::holdsTextPutThere()
{
    // One look, no retries: a clipboard held by another program tells nothing.
    platform::Platform& system = platform::thePlatform();
    if (!system.openClipboard())
        return true;
    bool const holds = textOnOpenClipboard(system) == textPutThere_;
    system.closeClipboard();
    return holds;
}

QString ClipboardManagerDefault::text()
{
    OpenClipboard const clipboard;
    return clipboard.isOpen() ? textOnOpenClipboard(platform::thePlatform()) : QString();
}

bool ClipboardManagerDefault::setText(QString const& text, History history)
{
    if (text.isEmpty())
        return false;
    OpenClipboard const clipboard;
    if (!clipboard.isOpen())
        return false;
    platform::Platform& system = platform::thePlatform();
    system.emptyClipboard();
    if (!system.setClipboardData(platform::clipformat::UnicodeText, platform::unicodeTextFormatBytes(text)))
        return false;
    // A mark the clipboard refuses costs the privacy of this one paste, not the paste.
    if (history == History::Excluded)
        for (platform::ClipboardPrivacyMark const& mark : system.clipboardPrivacyMarks())
            system.setClipboardData(system.registerClipboardFormat(mark.formatName), mark.data);
    textPutThere_ = text;
    return true;
}

QString ClipboardManagerDefault::html()
{
    platform::Platform& system = platform::thePlatform();
    quint32 const htmlFormat = system.registerClipboardFormat(QStringLiteral("HTML Format"));
    OpenClipboard const clipboard;
    if (!clipboard.isOpen() || !system.isClipboardFormatAvailable(htmlFormat))
        return QString();
    std::optional<QByteArray> const data = system.clipboardData(htmlFormat);
    return data ? htmlFromClipboardFormat(*data) : QString();
}
