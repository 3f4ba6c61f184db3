/*
 * Converts typed data to and from the raw bytes of a value. The encoders add terminating zeros
 * themselves, while the decoders check the value's type before its bytes and answer
 * kErrorInvalidData on a mismatch.
 */
#include "platform/registry/value_codec.h"

#include <cstring>

namespace platform::registry {

std::vector<std::uint8_t> EncodeString(std::string_view text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

std::vector<std::uint8_t> EncodeDword(std::uint32_t number) {
  return {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
          static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
}

std::vector<std::uint8_t> EncodeMultiString(const std::vector<std::string>& texts) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& text : texts) {
    // An empty text would end the list early for every reader, so it cannot be stored.
    if (text.empty()) continue;
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  }
  // This extra zero reads as an empty text and ends the list: "a", "b" becomes a 0 b 0 0, and an
  // empty list is a single zero.
  bytes.push_back(0);
  return bytes;
}

Result<std::string> DecodeString(const Value& value) {
  const bool text_type = value.type == ValueType::kString || value.type == ValueType::kExpandString;
  if (!text_type || value.data.empty() || value.data.back() != 0) return kErrorInvalidData;
  const char* chars = reinterpret_cast<const char*>(value.data.data());
  return std::string(chars, ::strnlen(chars, value.data.size()));
}

// On an error `number` is left as it was.
Status DecodeDword(const Value& value, std::uint32_t* number) {
  if (value.type != ValueType::kDword || value.data.size() != 4) return kErrorInvalidData;
  // Bytes are widened to unsigned before shifting; as an int, a top byte of 0x80 or more would
  // reach the sign bit.
  const std::vector<std::uint8_t>& b = value.data;
  *number = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
            static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  return Status::Ok();
}

Result<std::vector<std::string>> DecodeMultiString(const Value& value) {
  if (value.type != ValueType::kMultiString) return kErrorInvalidData;
  std::vector<std::string> texts;
  std::string current;
  for (const std::uint8_t byte : value.data) {
    if (byte != 0) {
      current.push_back(static_cast<char>(byte));
    } else if (current.empty()) {
      break;
    } else {
      texts.push_back(std::move(current));
      // A moved-from string has unspecified content, so it must be emptied before the next text.
      current.clear();
    }
  }
  // Data may end without a zero: a 0 b still gives "a" and "b".
  if (!current.empty()) texts.push_back(std::move(current));
  return texts;
}

}  // namespace platform::registry
