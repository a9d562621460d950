#include "link/DeliveryQueue.h"

#include <chrono>

namespace lmk {

bool DeliveryQueue::push(QByteArray payload, bool fromWlan) {
    std::unique_lock<std::mutex> guard(m_lock);
    m_notFull.wait(guard, [this] { return m_closed || !fullLocked(); });
    if (m_closed)
        return false;
    const bool wasEmpty = m_entries.empty();
    m_bytes += payload.size();
    m_entries.push_back(std::make_unique<DeviceDataEvent>(std::move(payload), fromWlan));
    m_peakFrames = qMax(m_peakFrames, int(m_entries.size()));
    m_peakBytes = qMax(m_peakBytes, m_bytes);
    guard.unlock();
    m_notEmpty.notify_one();
    return wasEmpty;
}

std::unique_ptr<DeviceDataEvent> DeliveryQueue::pop(int ms) {
    std::unique_lock<std::mutex> guard(m_lock);
    if (m_entries.empty() && ms > 0) {
        const quint64 wakes = m_wakes;
        m_notEmpty.wait_for(guard, std::chrono::milliseconds(ms),
                            [&] { return !m_entries.empty() || m_wakes != wakes; });
    }
    if (m_entries.empty())
        return nullptr;
    std::unique_ptr<DeviceDataEvent> e = std::move(m_entries.front());
    m_entries.pop_front();
    m_bytes -= e->length();
    guard.unlock();
    m_notFull.notify_all();
    return e;
}

void DeliveryQueue::wake() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_wakes;
    }
    m_notEmpty.notify_all();
}

void DeliveryQueue::open() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_closed = false;
    m_peakFrames = int(m_entries.size());
    m_peakBytes = m_bytes;
}

void DeliveryQueue::close() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_closed = true;
        m_entries.clear();
        m_bytes = 0;
    }
    m_notFull.notify_all();
    m_notEmpty.notify_all();
}

int DeliveryQueue::frames() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return int(m_entries.size());
}

qint64 DeliveryQueue::bytes() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bytes;
}

int DeliveryQueue::peakFrames() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_peakFrames;
}

qint64 DeliveryQueue::peakBytes() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_peakBytes;
}

} // namespace lmk
