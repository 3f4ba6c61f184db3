/*
 * Converts raw query text to plain text, to HTML-safe text and to words, in single passes that
 * keep no state. Input that is not a valid escape is copied, not rejected.
 */
#include "apps/demo_service/query_text.h"

#include <cctype>

namespace demo_service {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of "%XX" at `at`, or -1 when no two hex digits follow the percent sign.
int EscapedByte(std::string_view text, std::size_t at) {
  // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 gives -1.
  if (at + 2 >= text.size()) return -1;
  int high = HexValue(text[at + 1]);
  int low = HexValue(text[at + 2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

}  // namespace

std::string DecodeQueryComponent(std::string_view encoded) {
  std::string decoded;
  decoded.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    int byte = encoded[i] == '%' ? EscapedByte(encoded, i) : -1;
    // Zero counts as a decoded byte, since "%00" is a valid escape.
    if (byte >= 0) {
      decoded += static_cast<char>(byte);
      // Skips the two digits; the loop passes the percent sign. Output is not decoded again, so
      // "%2541" becomes "%41".
      i += 2;
    } else {
      decoded += encoded[i] == '+' ? ' ' : encoded[i];
    }
  }
  return decoded;
}

std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::vector<std::string> QueryWords(std::string_view query, std::size_t limit) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < query.size() && words.size() < limit) {
    while (i < query.size() && std::isspace(static_cast<unsigned char>(query[i]))) ++i;
    std::size_t start = i;
    while (i < query.size() && !std::isspace(static_cast<unsigned char>(query[i]))) ++i;
    // Trailing spaces leave `i` equal to `start`, and no empty word is added.
    if (i > start) words.emplace_back(query.substr(start, i - start));
  }
  return words;
}

}  // namespace demo_service
