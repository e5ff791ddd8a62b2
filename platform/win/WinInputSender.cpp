#include "platform/win/WinInputSender.h"
#include <vector>
#include <windows.h>

namespace platform::win {

int sendKeyEvents(QVector<WinKeyEvent> const& events, quintptr mark)
{
    if (events.isEmpty())
        return 0;
    std::vector<INPUT> inputs(size_t(events.size()));
    for (qsizetype i = 0; i < events.size(); ++i) {
        INPUT& input = inputs[size_t(i)];
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = events[i].virtualKey;
        input.ki.wScan = events[i].scanCode;
        input.ki.dwFlags = events[i].flags;
        input.ki.time = 0;
        input.ki.dwExtraInfo = ULONG_PTR(mark);
    }
    return int(::SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)));
}

} // namespace platform::win
