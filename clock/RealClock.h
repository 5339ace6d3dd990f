#pragma once

#include "DateTime.h"

#include <cstdint>

class QDateTime;

namespace pomelk {

// The local wall-clock date and time of an instant, daylight-saving time included.
DateTime localDateTime(const QDateTime& instant);

// The system's local wall-clock time now, to the millisecond, with the local time zone's
// offset from UTC. This and elapsedMs() are the only readings of the real clock in the
// program: everything else takes "now" as a value.
RealTime nowLocal();

// Milliseconds on a clock that keeps counting while the computer sleeps and that neither a
// change of the wall clock nor of the time zone moves: how much real time has passed.
std::int64_t elapsedMs();

} // namespace pomelk
