#pragma once

#include <QList>
#include <QRect>

namespace pomelk {

// Where a window of the given extent starts when no place is stored: centred on the work
// area's extent, measured from the screen's origin, a half pixel floored (415.5 gives 415,
// -50.5 gives -51).
int centringDefault(int workAreaExtent, int windowExtent);

// Whether a window at this outer rectangle would show on none of the screens, as happens
// when its place was stored on a display that is gone.
bool isOffEveryScreen(const QRect& window, const QList<QRect>& screens);

} // namespace pomelk
