#ifndef VARNEL_PLATFORM_WIN_WINCLIPBOARDFORMATS_H
#define VARNEL_PLATFORM_WIN_WINCLIPBOARDFORMATS_H

#include <QtGlobal>

namespace platform::win {

/// Whether the data of a clipboard format is a block of global memory, whose bytes can be copied
/// out and put back later. Bitmaps, palettes, metafiles, owner-drawn and private formats are
/// handles of other kinds (or hold them): their bytes mean nothing once the clipboard changes.
bool isGlobalMemoryFormat(quint32 format);

} // namespace platform::win

#endif
