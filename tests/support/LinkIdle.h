#pragma once
// Waiting in a test until the link thread has nothing left to run for the
// window: the started operations have ended and what they reported (queued
// signals, the outcome) has reached this thread.
//
//   page->B_SyncClick();         // returns at once
//   QVERIFY(waitLinkIdle(link)); // the indicators show the answer now

#include "link/DeviceLink.h"
#include "link/HandOff.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

namespace lmk {

inline bool waitLinkIdle(DeviceLink &link, int ms = 30000) {
    const QDeadlineTimer deadline(ms);
    for (;;) {
        // What the link thread posted before is delivered here first.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (link.runningOperation().isEmpty()) {
            // A job that posted its result just before it ended: deliver it.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (link.runningOperation().isEmpty())
                return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
}

} // namespace lmk

#include <QSemaphore>

#include <type_traits>

namespace lmk {

// Runs `f` on the link thread and waits for it (tests only: the window
// itself never blocks on the link). At once when the link has no thread.
template <typename F> auto runOnLink(DeviceLink &link, F f) -> decltype(f()) {
    using R = decltype(f());
    if (link.onLinkThread())
        return f();
    // post() tells ThreadSanitizer about the way there; the way back is the
    // semaphore, a lock it cannot see either (HandOff.h).
    const char *back = reinterpret_cast<const char *>(&link) + 1;
    QSemaphore done;
    if constexpr (std::is_void_v<R>) {
        link.post([&] {
            f();
            handOffRelease(back);
            done.release();
        });
        done.acquire();
        handOffAcquire(back);
    } else {
        R r{};
        link.post([&] {
            r = f();
            handOffRelease(back);
            done.release();
        });
        done.acquire();
        handOffAcquire(back);
        return r;
    }
}

} // namespace lmk

#include <QTest>
#include <functional>

namespace lmk {

// For a test: waits while `condition` holds, processing this thread's
// events (the test's own thread, never the link's); true when it became
// false within `ms`.
inline bool waitWhile(const std::function<bool()> &condition, int ms = 30000) {
    return QTest::qWaitFor([&] { return !condition(); }, ms < 0 ? 30000 : ms);
}

} // namespace lmk
