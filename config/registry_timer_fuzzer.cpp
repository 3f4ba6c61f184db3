// A registry timer reads two texts that any program of the user can write: the mark and the
// duration, here the input's two lines.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/registry_timer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view set = input.substr(0, newline);
  const std::string_view duration =
      newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1'766'400'000));
  (void)IsRegistryTimerDueAt(set, duration, now);
  return 0;
}
