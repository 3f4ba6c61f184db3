/*
 * Extracts text from raw value bytes without copying, and the number from a value name made of a
 * prefix and decimal digits.
 */
#include <cstring>

#include "platform/base/text.h"
#include "platform/registry/registry.h"

namespace platform::registry {

std::optional<std::string_view> StringValueText(ValueType type,
                                                std::span<const std::uint8_t> data) {
  const bool text_type = type == ValueType::kString || type == ValueType::kExpandString;
  if (!text_type || data.empty() || data.back() != 0) return std::nullopt;
  const char* chars = reinterpret_cast<const char*>(data.data());
  // The view points into `data` and is valid only while those bytes are.
  return std::string_view(chars, ::strnlen(chars, data.size()));
}

std::optional<std::uint32_t> ValueNameNumber(std::string_view name, std::string_view prefix) {
  if (!StartsWithIgnoreCase(name, prefix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  // Nine digits cannot overflow 32 bits. With prefix "Item", "Item12" gives 12, but "Item0" and
  // "Item012" give nothing.
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return std::nullopt;
  std::uint32_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return number;
}

}  // namespace platform::registry
