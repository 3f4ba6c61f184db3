#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/registry/registry.h"

namespace platform::registry {

// Conversions between typed data and the bytes a value stores, with the system's rules for
// what a reader accepts.

std::vector<std::uint8_t> EncodeString(std::string_view text);  // with its terminating zero
std::vector<std::uint8_t> EncodeDword(std::uint32_t number);    // 4 bytes, little-endian
std::vector<std::uint8_t> EncodeMultiString(const std::vector<std::string>& texts);

// kString/kExpandString ending with a zero byte; the text stops at the first zero. Else 13.
Result<std::string> DecodeString(const Value& value);
// kDword of exactly 4 bytes. Else 13.
Status DecodeDword(const Value& value, std::uint32_t* number);
// kMultiString: texts up to the first empty one or the end of the data. Else 13.
Result<std::vector<std::string>> DecodeMultiString(const Value& value);

}  // namespace platform::registry
