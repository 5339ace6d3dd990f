#pragma once

#include "DateTime.h"

class QDateTime;

namespace pomelk {

// The local wall-clock date and time of an instant, daylight-saving time included.
DateTime localDateTime(const QDateTime& instant);

// The system's local wall-clock time now, to the millisecond. The only reading of the real
// clock in the program: everything else takes "now" as a value.
DateTime nowLocal();

} // namespace pomelk
