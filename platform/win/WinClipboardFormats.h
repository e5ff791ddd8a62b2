#ifndef VARNEL_PLATFORM_WIN_WINCLIPBOARDFORMATS_H
#define VARNEL_PLATFORM_WIN_WINCLIPBOARDFORMATS_H

#include "platform/PlatformTypes.h"
#include <QList>
#include <QtGlobal>

namespace platform::win {

/// Whether the data of a clipboard format is a block of global memory, whose bytes can be copied
/// out and put back later. Bitmaps, palettes, metafiles, owner-drawn and private formats are
/// handles of other kinds (or hold them): their bytes mean nothing once the clipboard changes.
bool isGlobalMemoryFormat(quint32 format);

/// The registered formats by which Windows' clipboard history, cloud clipboard and the clipboard
/// monitors that follow the convention leave content out: present with a zero DWORD.
QList<ClipboardPrivacyMark> privacyMarks();

} // namespace platform::win

#endif
