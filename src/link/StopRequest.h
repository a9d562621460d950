#pragma once
// A stop asked for from outside the running code: Ctrl+C or a termination
// signal in lmkctl, the window closing. requestStop() only sets a lock-free
// atomic, so a signal handler may call it; every wait of the link checks
// stopRequested() at least once per slice and ends the running exchange
// (Aborted) when it is set.

namespace lmk {

// Async-signal-safe. `sig` is the signal's number (0 when none).
void requestStop(int sig = 0);
bool stopRequested();
// The signal that asked for the stop (0: none, or not a signal).
int stopSignal();
void clearStopRequest();

} // namespace lmk
