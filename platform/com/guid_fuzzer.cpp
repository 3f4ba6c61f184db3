#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/com/guid.h"

// Registry values and command lines hand GUID text to ParseGuid; whatever it accepts must
// format back to the same identifier.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<platform::com::Guid> guid = platform::com::ParseGuid(text);
  if (!guid) return 0;
  if (text.size() != 36 && text.size() != 38) std::abort();
  if (platform::com::ParseGuid(platform::com::FormatGuid(*guid)) != guid) std::abort();
  return 0;
}
