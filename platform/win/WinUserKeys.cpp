/*
 * Tracks which virtual keys the user holds and, between begin() and end(), queues or drops the
 * user's key events. end() clears holding_ and turns the queue into replay events in typing order.
 * Calls to offer() before begin() or after end() pass every key on.
 */
#include "platform/win/WinUserKeys.h"
#include <algorithm>

namespace platform::win {

namespace {

bool isRelease(quint32 message)
{
    return message == msg::KeyUp || message == msg::SysKeyUp;
}

} // namespace

void WinUserKeys::note(Key const& key)
{
    if (isRelease(key.message))
        held_.remove(key.virtualKey);
    else
        held_.insert(key.virtualKey);
}

bool WinUserKeys::isHeld(quint32 virtualKey) const
{
    QList<quint32> const keys = keysHoldingVirtualKey(virtualKey);
    return std::any_of(keys.cbegin(), keys.cend(), [this](quint32 key) { return held_.contains(key); });
}

WinUserKeys::Verdict WinUserKeys::offer(Key const& key, std::function<bool()> const& watcherTakes)
{
    if (!holding_)
        return Verdict::PassOn;
    if (isRelease(key.message)) {
        // A release is dropped only when its press was taken by the watcher; the removal means a
        // second release of that key is queued instead.
        if (takenByWatcher_.remove(key.virtualKey))
            return Verdict::Taken;
    } else if (watcherTakes && watcherTakes()) {
        takenByWatcher_.insert(key.virtualKey);
        return Verdict::Taken;
    }
    typedAhead_.append(key);
    return Verdict::Held;
}

QVector<WinKeyEvent> WinUserKeys::end()
{
    holding_ = false;
    QVector<WinKeyEvent> replay;
    replay.reserve(typedAhead_.size());
    for (Key const& key : std::as_const(typedAhead_))
        replay.append(replayedKeyEvent(key.virtualKey, key.scanCode, key.hookFlags));
    typedAhead_.clear();
    return replay;
}

} // namespace platform::win
