/*
 * Lets googletest show which field differs when a comparison fails. It finds these PrintTo
 * overloads by argument-dependent lookup, so they stand in the same namespace as the types.
 */
#pragma once

#include <ostream>

#include "feeds/parse/feed_channel.h"

// Readable channels and headlines in test failure messages.
inline void PrintTo(const CFeedChannel& channel, std::ostream* out) {
  *out << "{title " << channel.Title << ", link " << channel.Link << ", description "
       << channel.Description << ", ttl " << channel.TimeToLive << "}";
}

inline void PrintTo(const CFeedHeadline& headline, std::ostream* out) {
  *out << "{title " << headline.Title << ", description " << headline.Description << ", link "
       << headline.Link << ", date " << headline.Date << "}";
}
