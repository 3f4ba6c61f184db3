#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace support {

// The system's conversion of a text to a 32-bit unsigned number: optional white space around
// decimal digits (at least one), value at most 4294967295. A sign, other characters, an empty
// text or a larger value do not convert.
std::optional<std::uint32_t> ParseUnsigned(std::string_view text);

}  // namespace support
