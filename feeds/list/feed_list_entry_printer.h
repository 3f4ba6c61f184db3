#pragma once

#include <ostream>

#include "feeds/list/feed_list_entry.h"

// Readable entries in test failure messages.
inline void PrintTo(const CFeedListEntry& entry, std::ostream* out) {
  *out << "{" << entry.Url << ", " << entry.Name << ", " << entry.TimeToLive << ", "
       << (entry.Disabled ? "disabled" : "enabled") << ", image " << entry.Image << "}";
}
