#pragma once

#include <QColor>

namespace pomelk {

// WCAG 2 contrast ratio of two opaque colours: 1 for the same colour, 21 for black on white.
double contrastRatio(const QColor& a, const QColor& b);

// The text colours of a label: while its window is active, inactive, and while the label is
// disabled (greyed).
struct TextColours {
    QColor active;
    QColor inactive;
    QColor disabled;

    bool operator==(const TextColours&) const = default;
};

// The desktop's text colours where they read on a background the program paints itself, and
// dark text greyed as Qt's own light palette greys it where they do not: a dark theme's
// near-white text on a light background would vanish. Enabled text reads at 4.5:1; greyed
// text stays at least as readable as Qt's own on the cream and clearly apart from the enabled.
TextColours readableTextColours(const TextColours& desktop, const QColor& background);

} // namespace pomelk
