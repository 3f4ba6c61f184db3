#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace reg {

// "REG_SZ" and the other type names, without regard to case.
std::optional<platform::registry::ValueType> TypeNamed(const std::string& name);
std::string TypeName(platform::registry::ValueType type);

// The bytes that /d DATA stands for with the given type; nothing when DATA does not fit it
// (a DWORD that is not a number below 2^32, binary that is not pairs of hex digits).
std::optional<std::vector<std::uint8_t>> EncodeData(platform::registry::ValueType type,
                                                    const std::string& data);

// The data as the query output shows it: text as is, a DWORD as 0x..., a multi-string with
// its items joined by \0, anything else as hex digits.
std::string FormatData(const platform::registry::Value& value);

}  // namespace reg
