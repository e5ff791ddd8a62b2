#include "platform/win/WinClipboardFormats.h"

namespace platform::win {

namespace {

constexpr quint32 kHandleFormats[] = {
    2, // bitmap
    3, // metafile picture (holds a metafile handle)
    9, // palette
    14, // enhanced metafile
    0x0080, // owner display
    0x0082, // display bitmap
    0x0083, // display metafile picture
    0x008E, // display enhanced metafile
};
constexpr quint32 kFirstPrivateFormat = 0x0200;
constexpr quint32 kLastGdiObjectFormat = 0x03FF;

} // namespace

bool isGlobalMemoryFormat(quint32 format)
{
    if (format == 0 || (format >= kFirstPrivateFormat && format <= kLastGdiObjectFormat))
        return false;
    for (quint32 const handleFormat : kHandleFormats)
        if (format == handleFormat)
            return false;
    return true;
}

QList<ClipboardPrivacyMark> privacyMarks()
{
    QByteArray const zeroDword(4, '\0');
    QList<ClipboardPrivacyMark> marks;
    for (char const* name : { "ExcludeClipboardContentFromMonitorProcessing", "CanIncludeInClipboardHistory",
             "CanUploadToCloudClipboard" }) {
        QString const formatName = QString::fromLatin1(name);
        // Qt's Windows clipboard maps this MIME type to the registered format of that name.
        marks.append(
            { formatName, QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(formatName), zeroDword });
    }
    return marks;
}

} // namespace platform::win
