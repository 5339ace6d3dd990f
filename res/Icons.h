#pragma once

#include <QIcon>

namespace pomelk {

// The application's icon (an alarm clock), in every size it is drawn in.
QIcon appIcon();

// The settings dialog's own icon (the clock with a pencil), in every size it is drawn in.
QIcon dialogIcon();

} // namespace pomelk
