#include "apps/reg/reg_data.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/base/text.h"

namespace reg {
namespace {

using platform::registry::Value;
using platform::registry::ValueType;

struct TypeEntry {
  const char* name;
  ValueType type;
};

constexpr TypeEntry kTypes[] = {
    {"REG_SZ", ValueType::kString},
    {"REG_EXPAND_SZ", ValueType::kExpandString},
    {"REG_MULTI_SZ", ValueType::kMultiString},
    {"REG_DWORD", ValueType::kDword},
    {"REG_BINARY", ValueType::kBinary},
    {"REG_NONE", ValueType::kNone},
};

std::optional<std::uint32_t> ParseNumber(const std::string& text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  for (const char c : digits) {
    if (hex ? !std::isxdigit(static_cast<unsigned char>(c))
            : !std::isdigit(static_cast<unsigned char>(c))) {
      return std::nullopt;
    }
  }
  const unsigned long long number = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
  if (number > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

std::optional<std::vector<std::uint8_t>> ParseHex(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const char pair[3] = {text[i], text[i + 1], '\0'};
    if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
        !std::isxdigit(static_cast<unsigned char>(pair[1]))) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<std::uint8_t>(std::strtoul(pair, nullptr, 16)));
  }
  return bytes;
}

std::vector<std::string> SplitItems(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t cut = text.find("\\0", start);
    items.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) break;
    start = cut + 2;
  }
  return items;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char pair[3];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", byte);
    out += pair;
  }
  return out;
}

}  // namespace

std::optional<ValueType> TypeNamed(const std::string& name) {
  for (const TypeEntry& entry : kTypes) {
    if (platform::EqualsIgnoreCase(name, entry.name)) return entry.type;
  }
  return std::nullopt;
}

std::string TypeName(ValueType type) {
  for (const TypeEntry& entry : kTypes) {
    if (entry.type == type) return entry.name;
  }
  return "REG_TYPE_" + std::to_string(static_cast<std::uint32_t>(type));
}

std::optional<std::vector<std::uint8_t>> EncodeData(ValueType type, const std::string& data) {
  Value value;
  switch (type) {
    case ValueType::kString:
    case ValueType::kExpandString:
      value.data.assign(data.begin(), data.end());
      value.data.push_back(0);
      return value.data;
    case ValueType::kDword: {
      std::optional<std::uint32_t> number = ParseNumber(data);
      if (!number) return std::nullopt;
      return std::vector<std::uint8_t>{
          static_cast<std::uint8_t>(*number), static_cast<std::uint8_t>(*number >> 8),
          static_cast<std::uint8_t>(*number >> 16), static_cast<std::uint8_t>(*number >> 24)};
    }
    case ValueType::kMultiString:
      for (const std::string& item : SplitItems(data)) {
        if (item.empty()) continue;  // an empty item would end the list for every reader
        value.data.insert(value.data.end(), item.begin(), item.end());
        value.data.push_back(0);
      }
      value.data.push_back(0);
      return value.data;
    default:
      return ParseHex(data);
  }
}

std::string FormatData(const Value& value) {
  const std::vector<std::uint8_t>& bytes = value.data;
  switch (value.type) {
    case ValueType::kString:
    case ValueType::kExpandString: {
      const std::string text(bytes.begin(), bytes.end());
      return text.substr(0, text.find('\0'));
    }
    case ValueType::kDword: {
      if (bytes.size() != 4) return Hex(bytes);
      char number[16];
      std::snprintf(number, sizeof number, "0x%x",
                    static_cast<unsigned>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                          static_cast<std::uint32_t>(bytes[3]) << 24));
      return number;
    }
    case ValueType::kMultiString: {
      std::string joined;
      std::string current;
      for (const std::uint8_t byte : bytes) {
        if (byte != 0) {
          current.push_back(static_cast<char>(byte));
          continue;
        }
        if (current.empty()) break;
        joined += joined.empty() ? current : "\\0" + current;
        current.clear();
      }
      return joined;
    }
    default:
      return Hex(bytes);
  }
}

}  // namespace reg
