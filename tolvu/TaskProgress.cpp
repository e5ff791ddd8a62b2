/*
 * Turns done and total into a share per thousand, clamped; for example, 3 of 8 gives 375.
 */
#include "tolvu/TaskProgress.h"

namespace tolvu {

int TaskProgress::perMille() const
{
    qint64 const all = total();
    if (all <= 0)
        return 0;
    return int(qBound(qint64(0), done() * 1000 / all, qint64(1000)));
}

} // namespace tolvu
