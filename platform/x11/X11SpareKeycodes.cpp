#include "platform/x11/X11SpareKeycodes.h"
#include <algorithm>
#include <functional>

namespace platform {

QList<quint32> X11SpareKeycodes::candidates(QList<quint32> const& spare) const
{
    QSet<quint32> all(spare.cbegin(), spare.cend());
    all.unite(everLent_);
    QList<quint32> ordered(all.cbegin(), all.cend());
    std::sort(ordered.begin(), ordered.end(), std::greater<quint32>());
    return ordered;
}

quint32 X11SpareKeycodes::keycodeFor(
    quint32 keysym, QList<quint32> const& spare, QSet<quint32> const& inUse, bool& lent)
{
    lent = false;
    for (auto it = carried_.cbegin(); it != carried_.cend(); ++it) {
        if (it.value() == keysym)
            return it.key();
    }
    QList<quint32> const ordered = candidates(spare);
    // The turn goes on below the keycode lent last, and wraps around to the top.
    qsizetype start = 0;
    while (start < ordered.size() && ordered.at(start) >= lastLent_ && lastLent_ != 0)
        ++start;
    for (qsizetype step = 0; step < ordered.size(); ++step) {
        quint32 const keycode = ordered.at((start + step) % ordered.size());
        if (inUse.contains(keycode))
            continue;
        carried_.insert(keycode, keysym);
        everLent_.insert(keycode);
        lastLent_ = keycode;
        lent = true;
        return keycode;
    }
    return 0;
}

} // namespace platform
