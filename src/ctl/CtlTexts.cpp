#include "ctl/CtlTexts.h"

namespace lmk::ctl {

QString uploadPhaseName(UploadPhase phase) {
    return phase == UploadPhase::Clearing ? QStringLiteral("clearing") : QStringLiteral("sending");
}

} // namespace lmk::ctl
