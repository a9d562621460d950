#include "ui/ReadableColor.h"

#include <algorithm>
#include <cmath>

namespace lmk {

namespace {
double luminance(const QColor &c) {
    const auto channel = [](double x) {
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
           0.0722 * channel(c.blueF());
}
QColor mixed(const QColor &from, const QColor &to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}
} // namespace

double contrastRatio(const QColor &a, const QColor &b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor leastReadableMix(const QColor &from, const QColor &to, const QColor &back, double ratio) {
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 16; ++i) {
        const double mid = (lo + hi) / 2;
        (contrastRatio(mixed(from, to, mid), back) >= ratio ? hi : lo) = mid;
    }
    return mixed(from, to, hi);
}

QColor readableOn(const QColor &text, const QColor &back, const QColor &strong) {
    if (contrastRatio(text, back) >= kReadableContrast ||
        contrastRatio(strong, back) < kReadableContrast)
        return text;
    return leastReadableMix(text, strong, back, kReadableContrast);
}

} // namespace lmk
