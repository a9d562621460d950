#include "link/StopRequest.h"

#include <atomic>

namespace lmk {

namespace {
std::atomic<int> g_stop{0};   // 0: none; else the signal number, or -1
static_assert(std::atomic<int>::is_always_lock_free, "requestStop must be async-signal-safe");
} // namespace

void requestStop(int sig) { g_stop.store(sig == 0 ? -1 : sig, std::memory_order_relaxed); }

bool stopRequested() { return g_stop.load(std::memory_order_relaxed) != 0; }

int stopSignal() {
    const int s = g_stop.load(std::memory_order_relaxed);
    return s > 0 ? s : 0;
}

void clearStopRequest() { g_stop.store(0, std::memory_order_relaxed); }

} // namespace lmk
