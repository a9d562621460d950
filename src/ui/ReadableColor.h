#pragma once
// Colours of texts that stay readable on their background (WCAG contrast):
// a page's coloured captions, and the desktop look's palette.

#include <QColor>

namespace lmk {

// WCAG AA asks 4.5:1; the room above it is for small anti-aliased glyphs.
inline constexpr double kReadableContrast = 5.0;

// WCAG's contrast ratio of two colours (1 to 21).
double contrastRatio(const QColor &a, const QColor &b);
// The least share of `to` in a mix from `from` that reads at `ratio` on
// `back` (all of `to` when none does).
QColor leastReadableMix(const QColor &from, const QColor &to, const QColor &back, double ratio);

// `text` when it reads at 4.5:1 or better on `back`; else the least mix of
// `text` and `strong` (the palette's own text colour) that does, so a
// coloured text keeps its hue as far as it can.
QColor readableOn(const QColor &text, const QColor &back, const QColor &strong);

} // namespace lmk
