#pragma once
// Waiting in a test until the link thread has nothing left to run for the
// window: the started operations have ended and what they reported (queued
// signals, the outcome) has reached this thread.
//
//   page->B_SyncClick();         // returns at once
//   QVERIFY(waitLinkIdle(link)); // the indicators show the answer now

#include "link/DeviceLink.h"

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
