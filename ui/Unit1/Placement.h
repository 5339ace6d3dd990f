#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace pomelk {

// Where a window of the given extent starts when no place is stored: centred on the work
// area's extent, measured from the screen's origin, a half pixel floored (415.5 gives 415,
// -50.5 gives -51).
int centringDefault(int workAreaExtent, int windowExtent);

// Whether a window at this outer rectangle would show on none of the screens, as happens
// when its place was stored on a display that is gone.
bool isOffEveryScreen(const QRect& window, const QList<QRect>& screens);

// The client size to store, in device-independent pixels, from the window's size in device
// pixels now. A window manager rounds a size it is asked for down to its steps (Qt asks X11
// window managers for its scale rounded: 2 device pixels at 150 %), so while the window has
// the size that `given` came to, `given` is stored; any other size is converted once.
QSize storedClientSize(QSize given, QSize device, QSize step, qreal scale);

} // namespace pomelk
