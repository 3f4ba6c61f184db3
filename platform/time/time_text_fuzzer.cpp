/*
 * Feeds arbitrary bytes to the three parsers and aborts, which the fuzzer reports as a crash, when
 * an accepted text changes on its way back; rejected input simply passes.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/time/time_text.h"

// Whatever parses must format back to the very same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The bytes have no terminator, so the view carries the size.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto parsed = platform::time::ParseDateTime(text)) {
    if (platform::time::FormatDateTime(*parsed) != text) std::abort();
  }
  if (auto parsed = platform::time::ParseDate(text)) {
    if (platform::time::FormatDate(*parsed) != text) std::abort();
  }
  if (auto parsed = platform::time::ParseTime(text)) {
    if (platform::time::FormatTime(*parsed) != text) std::abort();
  }
  return 0;
}
