/*
 * Decides whether typed text is an address and builds search addresses from a template.
 * AddressFromInput answers nullopt for text that does not look like an address, and SearchAddress
 * can turn such text into a query by way of EncodeQueryComponent. The functions share no state, so
 * they can be called in any order.
 */
#include "apps/browser/address_input.h"

#include <cctype>

namespace ostrin_browser {
namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  // The cast is needed because bytes of UTF-8 letters are negative where char is signed, and
  // isspace is not defined for those.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

bool IsHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

// "example.org", "localhost:8080/a", "127.0.0.1/x": a host part of host characters with a dot
// (not at either end) or "localhost", then optionally ":digits" and a path.
bool LooksLikeHost(std::string_view text) {
  const std::size_t end = text.find_first_of(":/?#");
  const std::string_view host = text.substr(0, end);
  if (host.empty()) return false;
  for (char c : host) {
    if (!IsHostChar(c)) return false;
  }
  const bool dotted =
      host.find('.') != std::string_view::npos && host.front() != '.' && host.back() != '.';
  if (!dotted && !StartsWithNoCase(host, "localhost")) return false;
  // Nine is the length of "localhost": with the prefix test above, only that exact word passes
  // without a dot, and "localhosts" is refused.
  if (!dotted && host.size() != 9) return false;
  // "example.org:80/a" passes, while "example.org:" and "example.org:80x" do not.
  if (end != std::string_view::npos && text[end] == ':') {
    std::size_t i = end + 1;
    const std::size_t digits_start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == digits_start) return false;
    if (i < text.size() && text[i] != '/' && text[i] != '?' && text[i] != '#') return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> AddressFromInput(std::string_view typed) {
  const std::string_view text = Trim(typed);
  if (text.empty()) return std::nullopt;
  for (std::string_view scheme : {"http://", "https://", "file:", "about:"}) {
    if (StartsWithNoCase(text, scheme)) return std::string(text);
  }
  if (text.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  if (text.front() == '/') return "file://" + std::string(text);
  if (LooksLikeHost(text)) return "http://" + std::string(text);
  return std::nullopt;
}

// Works on bytes, so a character outside ASCII becomes several escapes: "é" is C3 A9 in UTF-8 and
// gives "%C3%A9".
std::string EncodeQueryComponent(std::string_view text, bool plus_for_space) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else if (c == ' ' && plus_for_space) {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// For the text "a b", the template "x?q=%s" gives "x?q=a+b"; the template "x?q=" has no marker, so
// the text is appended, with the same result.
std::optional<std::string> SearchAddress(std::string_view search_template, std::string_view text) {
  if (search_template.empty()) return std::nullopt;
  const std::string encoded = EncodeQueryComponent(Trim(text), true);
  std::string address;
  bool replaced = false;
  for (std::size_t i = 0; i < search_template.size(); ++i) {
    // compare stops at the template's end, so a lone "%" in last place is copied as it is.
    if (search_template.compare(i, 2, "%s") == 0) {
      address += encoded;
      replaced = true;
      ++i;
    } else {
      address += search_template[i];
    }
  }
  if (!replaced) address += encoded;
  return address;
}

}  // namespace ostrin_browser
