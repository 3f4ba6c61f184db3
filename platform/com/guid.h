#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::com {

// A 128-bit identifier of a class (CLSID) or an interface (IID). The layout is the system's: one
// 32-bit, two 16-bit fields and eight bytes, so a Guid can be passed between modules as is.
struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

inline constexpr Guid kNullGuid{};

enum class GuidFormat {
  kBraced,  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, 38 characters, as the registry keys use
  kBare,    // XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX, 36 characters
};

namespace guid_detail {

constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits at `pos`; -1 when one of them is not a hex digit.
constexpr std::int64_t ReadHex(std::string_view text, std::size_t pos, std::size_t digits) {
  std::int64_t value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int digit = HexValue(text[pos + i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// The 36-character form only: dashes at 8, 13, 18 and 23, hex digits everywhere else.
constexpr std::optional<Guid> ParseBare(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  for (std::size_t dash : {8u, 13u, 18u, 23u}) {
    if (text[dash] != '-') return std::nullopt;
  }
  const std::int64_t d1 = ReadHex(text, 0, 8);
  const std::int64_t d2 = ReadHex(text, 9, 4);
  const std::int64_t d3 = ReadHex(text, 14, 4);
  if (d1 < 0 || d2 < 0 || d3 < 0) return std::nullopt;
  Guid guid{static_cast<std::uint32_t>(d1), static_cast<std::uint16_t>(d2),
            static_cast<std::uint16_t>(d3)};
  constexpr std::size_t kBytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (std::size_t i = 0; i < 8; ++i) {
    const std::int64_t byte = ReadHex(text, kBytePos[i], 2);
    if (byte < 0) return std::nullopt;
    guid.data4[i] = static_cast<std::uint8_t>(byte);
  }
  return guid;
}

// Not constexpr: reaching it while evaluating MakeGuid makes the constant ill-formed.
void InvalidGuidLiteral();

}  // namespace guid_detail

// Reads "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" or the same without braces; hex digits in either
// case. Strict: no white space, no other lengths or dash positions, braces both or neither.
constexpr std::optional<Guid> ParseGuid(std::string_view text) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, 36);
  }
  return guid_detail::ParseBare(text);
}

// Upper-case hex digits, braced (38 characters) or bare (36).
std::string FormatGuid(const Guid& guid, GuidFormat format = GuidFormat::kBraced);

// A new random identifier: 122 random bits from the kernel in the version-4 layout. Aborts the
// process only if the kernel has no random source at all (a duplicate identifier would corrupt
// the registrations that use it). Any thread.
Guid NewGuid();

// A constant written in code: MakeGuid("6B29FC40-CA47-1067-B31D-00DD010662DA"). Evaluated at
// compile time; a malformed literal does not compile.
consteval Guid MakeGuid(const char (&text)[37]) {
  const std::optional<Guid> guid = guid_detail::ParseBare(std::string_view(text, 36));
  if (!guid) guid_detail::InvalidGuidLiteral();
  return *guid;
}

}  // namespace platform::com

template <>
struct std::hash<platform::com::Guid> {
  std::size_t operator()(const platform::com::Guid& guid) const noexcept {
    std::uint64_t value =
        (std::uint64_t{guid.data1} << 32) | (std::uint64_t{guid.data2} << 16) | guid.data3;
    for (std::uint8_t byte : guid.data4) value = value * 1099511628211ull ^ byte;
    return std::hash<std::uint64_t>{}(value);
  }
};
