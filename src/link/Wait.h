#pragma once
// Waiting on the link thread (or in lmkctl, which keeps the link on its
// main thread): while a condition holds, the link's input is taken and
// handled (DeviceLink::waitForInput), in slices of at most kLinkSliceMs.
// Nothing else runs meanwhile: no events are processed, so no handler, timer
// or user action can run inside a wait. A requested stop (StopRequest.h)
// ends the wait too.

#include <functional>

namespace lmk {

class DeviceLink;

// Returns true when the condition became false, false when maxMs ran out
// first or a stop was requested (maxMs < 0: no limit of its own).
bool waitWhile(DeviceLink &link, const std::function<bool()> &condition, int maxMs = -1);

} // namespace lmk
