/*
 * Reads child text, attributes and decimal integers from XML nodes, storing a result only after
 * its checks have passed. The child readers chain: ReadChildInt passes the text from ReadChildText
 * to ScanDecimalInt, and ReadChildAttribute selects a node before ReadAttribute asks it for the
 * value.
 */
#include "feeds/parse/xml_readers.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace {

bool IsBlank(char c) {
  // The cast is needed because std::isspace is undefined for negative values other than EOF, which
  // a plain char can hold.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool ScanDecimalInt(std::string_view text, std::int32_t* out) {
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  text.remove_prefix(start);
  // from_chars takes a minus sign but not a plus sign.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // With the plus removed, from_chars would take the minus of "+-3" and read -3.
    if (text.starts_with('-')) return false;
  }
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Catches both missing digits ("abc") and overflow ("2147483648").
  if (error != std::errc()) return false;
  *out = value;
  return true;
}

bool ReadChildText(const platform::xml::Node& node, std::string_view path, std::string* out) {
  platform::xml::Node found = node.SelectSingleNode(path);
  if (!found) return false;
  *out = found.Text();
  return true;
}

bool ReadChildInt(const platform::xml::Node& node, std::string_view path, std::int32_t* out) {
  std::string text;
  return ReadChildText(node, path, &text) && ScanDecimalInt(text, out);
}

bool ReadAttribute(const platform::xml::Node& element, std::string_view name, std::string* out) {
  std::optional<std::string> value = element.GetAttribute(name);
  if (!value) return false;
  *out = std::move(*value);
  return true;
}

bool ReadChildAttribute(const platform::xml::Node& node, std::string_view path,
                        std::string_view name, std::string* out) {
  platform::xml::Node found = node.SelectSingleNode(path);
  return found && ReadAttribute(found, name, out);
}
