#include <cstdint>
#include <cstring>

#include "platform/com/module_image.h"

// A module file is outside input: a download cut short, a disk error, someone else's file. The
// check reads only what the headers point at, and must never read outside the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)platform::com::ModuleImageFits(
      [&](std::uint64_t offset, void* out, std::size_t length) {
        if (offset > size || length > size - offset) return false;
        std::memcpy(out, data + offset, length);
        return true;
      },
      size);
  return 0;
}
