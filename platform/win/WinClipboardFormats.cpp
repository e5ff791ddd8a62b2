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

} // namespace platform::win
