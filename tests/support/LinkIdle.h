#pragma once
// Waiting in a test until the link thread has nothing left to run for the
// window: every job posted to it before (started operations and plain
// posted jobs alike) has run, the started operations have ended, and what
// they reported (queued signals, the outcome) has reached this thread.
//
//   page->B_SyncClick();         // returns at once
//   QVERIFY(waitLinkIdle(link)); // the indicators show the answer now

#include "link/DeviceLink.h"
#include "link/HandOff.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <atomic>
#include <memory>

namespace lmk {

inline bool waitLinkIdle(DeviceLink &link, int ms = 30000) {
    const QDeadlineTimer deadline(ms);
    int idleRounds = 0;
    for (;;) {
        // A job of its own behind everything posted so far: when it has run,
        // so has all that came before it, and what that reported to this
        // thread is queued here. Meanwhile this thread's events run.
        auto reached = std::make_shared<std::atomic<bool>>(false);
        link.post([reached] { reached->store(true); });
        if (!QTest::qWaitFor([&] { return reached->load(); }, int(deadline.remainingTime())))
            return false;
        QCoreApplication::sendPostedEvents();
        // Idle twice in a row: what the reports set off here (the next step
        // of the window's own, started from its events) has had its turn.
        idleRounds = link.runningOperation().isEmpty() ? idleRounds + 1 : 0;
        if (idleRounds == 2)
            return true;
        if (deadline.hasExpired())
            return false;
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
