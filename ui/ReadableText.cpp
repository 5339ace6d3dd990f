#include "ReadableText.h"

#include <algorithm>
#include <cmath>

namespace pomelk {
namespace {

// WCAG's threshold for body text.
constexpr double kTextContrast = 4.5;
// Qt's light palette greys disabled text at (190, 190, 190), 1.797:1 on the cream; a greyed
// colour reads at least as well.
constexpr double kGreyedContrast = 1.79;
// Greyed text must still look greyed next to the enabled text.
constexpr double kGreyedApart = 2.0;

const QColor kDarkText(0, 0, 0);
const QColor kDarkGreyed(190, 190, 190);

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) +
           0.0722 * channel(rgb.blue());
}

bool reads(const QColor& text, const QColor& background) {
    return contrastRatio(text, background) >= kTextContrast;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextColours readableTextColours(const TextColours& desktop, const QColor& background) {
    if (!reads(desktop.active, background))
        return {kDarkText, kDarkText, kDarkGreyed};
    TextColours chosen = desktop;
    if (!reads(chosen.inactive, background))
        chosen.inactive = chosen.active;
    if (contrastRatio(chosen.disabled, background) < kGreyedContrast ||
        contrastRatio(chosen.disabled, chosen.active) < kGreyedApart)
        chosen.disabled = kDarkGreyed;
    return chosen;
}

} // namespace pomelk
