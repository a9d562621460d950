#pragma once
// Hand-offs between threads through Qt's own queues (a posted event, a
// queued or blocking-queued call) are ordered by Qt's locks. Qt's locks are
// futexes that ThreadSanitizer does not see, so it would take every such
// hand-off for a race. These calls tell it about the order the queue gives:
// the sender releases before it posts, the receiver acquires when the
// event is delivered. Without ThreadSanitizer they are nothing.

#if defined(__SANITIZE_THREAD__)
#define LMK_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LMK_TSAN 1
#endif
#endif

#ifdef LMK_TSAN
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#endif

namespace lmk {

inline void handOffRelease([[maybe_unused]] const void *queue) {
#ifdef LMK_TSAN
    __tsan_release(const_cast<void *>(queue));
#endif
}

inline void handOffAcquire([[maybe_unused]] const void *queue) {
#ifdef LMK_TSAN
    __tsan_acquire(const_cast<void *>(queue));
#endif
}

} // namespace lmk
