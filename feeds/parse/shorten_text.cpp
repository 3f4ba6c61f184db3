/*
 * Cuts text by walking it one UTF-8 sequence at a time, so the limit counts characters while the
 * cut is a byte offset.
 */
#include "feeds/parse/shorten_text.h"

namespace {

// The length of the UTF-8 sequence that starts at `at`, or 1 for a byte that starts none.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0x80                   ? 1
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                       : lead >= 0xE0                ? 3
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                                                     : 0;
  // A sequence cut off by the end counts as one byte, so the walk never steps past text.size().
  if (length == 0 || at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::string ShortenText(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t count = 0; count < kShortenedLength && end < text.size(); ++count) {
    end += SequenceLength(text, end);
  }
  // Exactly 100 characters stay whole; 101 ASCII ones become 103 bytes.
  if (end >= text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "...";
}
