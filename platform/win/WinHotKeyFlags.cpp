#include "platform/win/WinHotKeyFlags.h"

namespace platform::win {

namespace {
constexpr quint32 kKnownModifiers = 0x000F;
constexpr quint32 kNoRepeat = 0x4000;
constexpr int kFirstLibraryId = 0xC000;
} // namespace

quint32 hotKeyRegistrationFlags(quint32 modifiers)
{
    return (modifiers & kKnownModifiers) | kNoRepeat;
}

bool isApplicationHotKeyId(int id)
{
    return id >= 0 && id < kFirstLibraryId;
}

} // namespace platform::win
