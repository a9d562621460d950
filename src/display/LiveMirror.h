#pragma once
// The live mirror: scans of the current area, one after the other, for as
// long as the user wants them. A frame is one whole scan (ScanOperation);
// the mirror goes on only after a frame that ended with all its columns.
// Any other ending stops it with that frame's outcome. Stopping on request either lets the running frame finish or
// aborts it with the scan's abort byte; neither is a failure.

#include "display/FrameRate.h"
#include "display/ScanArea.h"
#include "display/ScanOperation.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

#include <functional>
#include <optional>

namespace lmk {

class DeviceLink;
class ScanOperation;

class LiveMirror : public QObject {
    Q_OBJECT
public:
    LiveMirror(DeviceLink &link, ScanOperation &scan, QObject *parent = nullptr);

    // Before a run is started (the window thread, before the run is handed
    // to the link): forgets an earlier finish() or stopNow(). A finish() or
    // stopNow() after it holds for the run that follows, even when that run
    // has not begun yet.
    void arm() { m_finish = false; m_stopped = false; }
    // Runs frames of `area()` (read before every frame) until finish() or
    // stopNow() was called or a frame failed. Returns the failed frame's
    // outcome, or nothing when the mirror was stopped. Not re-entered.
    std::optional<ScanOutcome> run(const std::function<AreaValues()> &area);
    // The running frame finishes, then the mirror ends.
    void finish() { m_finish = true; }
    // Ends the mirror at once: the running frame is aborted (abort byte); a
    // run that was started but has not begun sends nothing. Any thread.
    void stopNow();

    bool isRunning() const { return m_running.load(); }
    int frames() const { return m_frames.load(); }
    // Frames per second over the last few seconds (FrameRate); nothing
    // before the first frame.
    std::optional<double> currentRate() const;

signals:
    void frameDone(int frames);
    // Another operation started: the mirror has stopped for it.
    void interrupted();

private:
    DeviceLink &m_link;
    ScanOperation &m_scan;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_finish{false};
    std::atomic<bool> m_stopped{false};
    std::atomic<int> m_frames{0};
    mutable QMutex m_rateLock; // the clock and the rate, read by the window
    QElapsedTimer m_clock;
    FrameRate m_rate;
};

} // namespace lmk
