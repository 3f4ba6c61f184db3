#pragma once

#include <chrono>
#include <string>
#include <string_view>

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

// The rule of IsDue on the two stored texts at `now`: due when either text does not read back
// (a mark outside the years 1970 to 2200 counts as unreadable), when the mark lies after `now`,
// or when the mark plus the duration is earlier than `now` (whole seconds). Pure apart from the
// time zone; any thread.
bool IsDueAt(std::string_view set_text, std::string_view duration_text,
             std::chrono::system_clock::time_point now);

}  // namespace check_timer
