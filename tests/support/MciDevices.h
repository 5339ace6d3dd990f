#pragma once

#include <QString>

namespace pomelk::test {

// What the system's media control interface says of this process's devices.

// How many devices the process has open.
int openMciDevices();

// What the process's one open device is doing ("playing", "stopped"), or "" unless exactly one
// is open.
QString mciDeviceMode();

} // namespace pomelk::test
