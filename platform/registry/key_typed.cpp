/*
 * Puts typed reads and writes on top of QueryValue and SetValue. A read fetches the raw value and
 * lets the codec check and convert it, while a write encodes first and stores the bytes with their
 * type, so rights, deleted keys and transactions are dealt with in those two methods.
 */
#include "platform/registry/registry.h"
#include "platform/registry/value_codec.h"

namespace platform::registry {

Result<std::string> Key::ReadString(std::string_view name) const {
  Result<Value> value = QueryValue(name);
  if (!value.ok()) return value.code();
  return DecodeString(*value);
}

Status Key::ReadDword(std::string_view name, std::uint32_t* number) const {
  Result<Value> value = QueryValue(name);
  if (!value.ok()) return value.code();
  return DecodeDword(*value, number);
}

Result<std::vector<std::string>> Key::ReadMultiString(std::string_view name) const {
  Result<Value> value = QueryValue(name);
  if (!value.ok()) return value.code();
  return DecodeMultiString(*value);
}

Status Key::WriteString(std::string_view name, std::string_view text) {
  return SetValue(name, ValueType::kString, EncodeString(text));
}

// Same bytes as WriteString; only the stored type tells the two apart.
Status Key::WriteExpandString(std::string_view name, std::string_view text) {
  return SetValue(name, ValueType::kExpandString, EncodeString(text));
}

Status Key::WriteDword(std::string_view name, std::uint32_t number) {
  return SetValue(name, ValueType::kDword, EncodeDword(number));
}

Status Key::WriteBool(std::string_view name, bool flag) {
  return WriteDword(name, flag ? 1 : 0);
}

Status Key::WriteMultiString(std::string_view name, const std::vector<std::string>& texts) {
  return SetValue(name, ValueType::kMultiString, EncodeMultiString(texts));
}

// The bytes go in unencoded, without any terminator added.
Status Key::WriteBinary(std::string_view name, std::span<const std::uint8_t> data) {
  return SetValue(name, ValueType::kBinary, data);
}

}  // namespace platform::registry
