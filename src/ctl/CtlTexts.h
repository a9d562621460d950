#pragma once
// What lmkctl prints for the outcome of an operation: the window's own texts
// (texts/OutcomeTexts.h), so both say the same words; the exit codes are
// exitCodeFor's (CtlContext.h). Here only what the command line adds.

#include "texts/OutcomeTexts.h"

#include <QString>

namespace lmk::ctl {

// The phase as the JSON lines name it ("clearing", "sending").
QString uploadPhaseName(UploadPhase phase);

} // namespace lmk::ctl
