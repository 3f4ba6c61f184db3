#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sync/object_name.h"

// Object names come from file paths and other callers' strings: whatever they hold, the file
// name must stay a single harmless component of the namespace folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const std::string file = platform::sync::ObjectFileName(name);
  if (file.empty() || file.size() > 255 || file == "." || file == ".." ||
      file.find('/') != std::string::npos || file.find('\0') != std::string::npos) {
    std::abort();
  }
  return 0;
}
