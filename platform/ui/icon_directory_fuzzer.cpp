/*
 * Feeds arbitrary bytes to ReadIconDirectory and traps when an accepted entry has a width or
 * height below one.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/ui/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto entry = platform::ui::ReadIconDirectory(std::span(data, size));
  if (entry && (entry->size.width <= 0 || entry->size.height <= 0)) __builtin_trap();
  return 0;
}
