#pragma once

#include <chrono>
#include <string>

// A named mark in the toolbar's Options key of when some work is next due: the values
// "<name>_set" (the local date and time it was set, "YYYY-MM-DD HH:MM:SS") and
// "<name>_duration" (days, hours, minutes, seconds as "%8d%2d%2d%2d"). Times follow the
// platform clock. Any thread; registry failures are silent.
namespace check_timer {

// True when the key or either value is missing, a value does not read back, the mark lies in
// the future (the clock was turned back), or the mark plus the duration is earlier than now.
bool IsDue(const std::string& name);
// Sets the mark to now with the given span. Nothing is written when the key cannot be opened.
void Set(const std::string& name, int days, int hours, int minutes, int seconds);

}  // namespace check_timer
