#include "link/Wait.h"

#include "link/DeviceLink.h"
#include "link/StopRequest.h"

#include <QDeadlineTimer>

namespace lmk {

bool waitWhile(DeviceLink &link, const std::function<bool()> &condition, int maxMs) {
    const QDeadlineTimer deadline(maxMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                            : QDeadlineTimer(maxMs, Qt::PreciseTimer));
    while (condition()) {
        if (deadline.hasExpired() || stopRequested())
            return false;
        const qint64 left = deadline.isForever() ? kLinkSliceMs : deadline.remainingTime();
        link.waitForInput(int(qBound<qint64>(qint64(1), left, qint64(kLinkSliceMs))));
    }
    return true;
}

} // namespace lmk
