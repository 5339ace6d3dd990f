#include "Placement.h"

#include <algorithm>
#include <cmath>

namespace pomelk {

int centringDefault(int workAreaExtent, int windowExtent) {
    return static_cast<int>(std::floor(workAreaExtent / 2.0 - windowExtent / 2.0));
}

bool isOffEveryScreen(const QRect& window, const QList<QRect>& screens) {
    return std::none_of(screens.begin(), screens.end(),
                        [&](const QRect& screen) { return screen.intersects(window); });
}

} // namespace pomelk
