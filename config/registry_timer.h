#pragma once

#include <string_view>

#include "platform/time/local_time.h"

// Registry timers: named marks of when something is next due, kept as two string values under
// the toolbar's Options key (OptionsKeyPath("Options")) so that every process of the user sees
// them. Timer N is "N_set" (the local date and time it was set, in the platform's date-with-time
// text) and "N_duration" (days in eight digits, then hours, minutes and seconds in two each,
// read as "%8d%2d%2d%2d" so that space-padded texts read too).
//
// Any thread. Registry failures are silent: a timer that cannot be read is due, one that cannot
// be written stays as it was. Every stored text, however hostile, reads without overflow: marks
// outside the years 1970 to 2200 count as unreadable and the sums are kept in whole seconds.

// The snooze of the automatic update check.
inline constexpr std::string_view kUpdateSnoozeTimer = "UpdateSnoozeUntil";

// True when the timer has run out, and also when it cannot be read: the key or a value missing,
// a set time that does not parse, lies outside 1970 to 2200 or in the future (the clock was
// turned back), or a duration that does not scan. Compared to the second: a timer set at
// 10:00:00 for one minute is not due at 10:01:00 and due at 10:01:01. Now is the current clock.
bool IsRegistryTimerDue(std::string_view name);

// The rule of IsRegistryTimerDue on the two stored texts at `now`. Pure apart from the process's
// time zone.
bool IsRegistryTimerDueAt(std::string_view set_text, std::string_view duration_text,
                          platform::time::WallTime now);

// Sets the timer to now (the current clock's local time) plus the span. The span is normalised so
// that hours, minutes and seconds fit their two digits, and held to 0 to 99999999 days so that it
// reads back as written. Nothing is written when the Options key cannot be opened or created.
void SetRegistryTimer(std::string_view name, int days, int hours, int minutes, int seconds);
