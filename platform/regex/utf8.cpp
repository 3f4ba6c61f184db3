/*
 * Validates, decodes and encodes UTF-8. SequenceLength alone decides what is well formed:
 * IsValidUtf8 steps through the text by its answers, and DecodeUtf8 uses them to cut the text for
 * DecodeSequence. Both decoders pair each character with the byte offset where it began, so
 * positions in the source survive decoding.
 */
#include "platform/regex/utf8.h"

namespace platform::regex {
namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the sequence starting at `text[at]`, or 0 when it is not well formed. The ranges
// of the second byte follow the table of well-formed sequences in the Unicode standard.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto b0 = static_cast<unsigned char>(text[at]);
  if (b0 < 0x80) return 1;
  std::size_t length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
  // 0x80-0xBF cannot start a sequence, 0xC0 and 0xC1 would only encode values below 0x80, and
  // leads above 0xF4 pass U+10FFFF. The size test must precede the read of the second byte.
  if (b0 < 0xC2 || b0 > 0xF4 || text.size() - at < length) return 0;
  const auto b1 = static_cast<unsigned char>(text[at + 1]);
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xE0 and 0xF0 get a raised lower bound against overlong forms; 0xED stops at U+D7FF, before
  // the surrogates, and 0xF4 at U+10FFFF.
  if (b0 == 0xE0) low = 0xA0;
  if (b0 == 0xED) high = 0x9F;
  if (b0 == 0xF0) low = 0x90;
  if (b0 == 0xF4) high = 0x8F;
  if (b1 < low || b1 > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
  }
  return length;
}

char32_t DecodeSequence(std::string_view text, std::size_t at, std::size_t length) {
  // Indexed by sequence length, it strips the length marker from the lead byte. For C3 A9 the lead
  // gives 3, and (3 << 6) | 0x29 is 0xE9.
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t code = static_cast<unsigned char>(text[at]) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  return code;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::vector<PatternChar> DecodeUtf8(std::string_view text) {
  std::vector<PatternChar> chars;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = SequenceLength(text, at);
    if (length == 0) length = 1;  // callers validate first; never loop on bad input regardless
    chars.push_back({DecodeSequence(text, at, length), at});
    at += length;
  }
  return chars;
}

std::vector<PatternChar> DecodeBytes(std::string_view text) {
  std::vector<PatternChar> chars;
  chars.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    // The cast matters where char is signed: 0xE9 would otherwise be negative instead of 233.
    chars.push_back({static_cast<unsigned char>(text[at]), at});
  }
  return chars;
}

// Each branch is the shortest form for its range: 0x20AC takes the third and gives E2 82 AC.
void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace platform::regex
