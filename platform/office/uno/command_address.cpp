/*
 * Turns a bar and caption into one address string and back. Both parts are escaped before they are
 * joined, so a raw separator can only be the one CommandAddress wrote, and ParseCommandAddress can
 * split at the first one it finds before it unescapes either side.
 */
#include "platform/office/uno/command_address.h"

#include <cstddef>

namespace platform::office::uno {
namespace {

constexpr std::string_view kCaptionKey = "?caption=";
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Escape(std::string_view text) {
  std::string out;
  // The byte must be unsigned: 0xC3 gives the digits C and 3, while a negative char would index
  // outside the table.
  for (unsigned char c : text) {
    if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 0xF];
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Two digits must follow the percent sign: "%41" has size 3 and passes at i = 0, "%4" has size
    // 2 and is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "%3F" this is 3 * 16 + 15 = 63, the question mark.
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

}  // namespace

std::string CommandAddress(const ControlCommand& command) {
  return std::string(kCommandProtocol) + Escape(command.bar) + std::string(kCaptionKey) +
         Escape(command.caption);
}

std::optional<ControlCommand> ParseCommandAddress(std::string_view address) {
  if (!address.starts_with(kCommandProtocol)) return std::nullopt;
  address.remove_prefix(kCommandProtocol.size());
  const std::size_t key = address.find(kCaptionKey);
  // A separator at position 0 means an empty bar name, which is refused just as an empty caption
  // is below.
  if (key == std::string_view::npos || key == 0) return std::nullopt;
  auto bar = Unescape(address.substr(0, key));
  auto caption = Unescape(address.substr(key + kCaptionKey.size()));
  if (!bar || !caption || caption->empty()) return std::nullopt;
  return ControlCommand{std::move(*bar), std::move(*caption)};
}

}  // namespace platform::office::uno
