#pragma once

#include <compare>
#include <cstdint>

namespace platform::fs {

// A file's last-write time: seconds and nanoseconds since the epoch (UTC).
struct FileTime {
  std::int64_t seconds = 0;
  std::int32_t nanoseconds = 0;

  friend constexpr auto operator<=>(const FileTime&, const FileTime&) = default;
};

// Compares at a resolution of one second: the parts below a second are ignored, as the system
// does where a copy's time may lose them.
constexpr std::strong_ordering CompareToTheSecond(const FileTime& a, const FileTime& b) {
  return a.seconds <=> b.seconds;
}

}  // namespace platform::fs
