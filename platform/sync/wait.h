#pragma once

#include <chrono>

namespace platform::sync {

// How long a wait on a named object may take. Negative values count as zero (poll once).
using Timeout = std::chrono::milliseconds;

// A wait that only ends when the object is obtained (or the wait fails).
inline constexpr Timeout kWaitForever = Timeout::max();

}  // namespace platform::sync
