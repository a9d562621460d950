#include "display/LiveMirror.h"

#include "display/ScanOperation.h"
#include "link/DeviceLink.h"

namespace lmk {

LiveMirror::LiveMirror(DeviceLink &link, ScanOperation &scan, QObject *parent)
    : QObject(parent), m_link(link), m_scan(scan) {
    connect(&m_scan, &ScanOperation::yielded, this, [this] {
        if (!m_running)
            return;
        m_stopped = true;
        emit interrupted();
    });
}

std::optional<ScanOutcome> LiveMirror::run(const std::function<AreaValues()> &area) {
    if (m_running)
        return std::nullopt;
    m_running = true;
    m_frames = 0;
    {
        QMutexLocker guard(&m_rateLock);
        m_clock.start();
        m_rate.start(0);
    }
    std::optional<ScanOutcome> failure;
    // Another operation that starts meanwhile stops the mirror.
    m_scan.setOperationName(QStringLiteral("Live"), true);
    while (!m_finish && !m_stopped) {
        const ScanOutcome outcome = m_scan.run(area(), [this] { return m_stopped.load(); });
        if (m_stopped || outcome.end == ScanEnd::Aborted)
            break;
        if (outcome.end != ScanEnd::Complete) {
            failure = outcome;
            break;
        }
        const int frames = ++m_frames;
        {
            QMutexLocker guard(&m_rateLock);
            m_rate.frameDone(m_clock.elapsed());
        }
        emit frameDone(frames);
    }
    m_scan.setOperationName(QStringLiteral("Scan"), false);
    m_running = false;
    return failure;
}

std::optional<double> LiveMirror::currentRate() const {
    QMutexLocker guard(&m_rateLock);
    if (!m_clock.isValid())
        return std::nullopt;
    return m_rate.perSecond(m_clock.elapsed());
}

void LiveMirror::stopNow() {
    m_stopped = true;
    if (m_running)
        m_scan.requestAbort();
}

} // namespace lmk
