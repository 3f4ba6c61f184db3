#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::registry {

// Test data written as a string literal with explicit zeros: Bytes("a\0b\0\0"sv).
inline std::vector<std::uint8_t> Bytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace platform::registry
