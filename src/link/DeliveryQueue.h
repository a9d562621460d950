#pragma once
// The USB delivery queue: every frame the USB library delivers becomes one
// WM_DEVICE_DATA entry (a DeviceDataEvent that owns a copy of the payload),
// taken by the link thread in order.
//
// The queue is bounded (frames and bytes). When it is full, the library's
// delivery thread waits in push() until the link thread has taken entries,
// so a receiver that floods the link cannot grow the program's memory.
// close() ends every wait at once and drops what is held (and whatever is
// pushed until open() again), so LMK_Close never waits for the link.

#include "link/DeviceEvents.h"

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace lmk {

class DeliveryQueue {
  public:
    static constexpr int kMaxFrames = 512;
    static constexpr qint64 kMaxBytes = 256 * 1024;

    // Delivery thread: appends one frame, waiting while the queue is full.
    // True when the queue was empty before (the link thread may need a
    // wake-up); false also when the frame was dropped (closed).
    bool push(QByteArray payload, bool fromWlan = false);
    // Link thread: the oldest entry, waiting up to `ms` for one (0: no
    // wait). nullptr when none came or wake() was called.
    std::unique_ptr<DeviceDataEvent> pop(int ms);
    // Ends a waiting pop() now (an abort or a stop from another thread).
    void wake();

    void open();
    void close();

    int frames() const;
    qint64 bytes() const;
    // The most entries held at once since the last open().
    int peakFrames() const;
    qint64 peakBytes() const;

  private:
    bool fullLocked() const {
        return int(m_entries.size()) >= kMaxFrames || m_bytes >= kMaxBytes;
    }

    mutable std::mutex m_lock;
    std::condition_variable m_notEmpty;
    std::condition_variable m_notFull;
    std::deque<std::unique_ptr<DeviceDataEvent>> m_entries;
    qint64 m_bytes = 0;
    int m_peakFrames = 0;
    qint64 m_peakBytes = 0;
    quint64 m_wakes = 0;
    bool m_closed = false;
};

} // namespace lmk
