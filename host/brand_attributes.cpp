#include "host/brand_attributes.h"

#include "support/unsigned_text.h"

namespace brand_attributes {

bool ReadString(const platform::xml::Node& element, std::string_view name, std::string* out) {
  auto text = element.GetAttribute(name);
  if (!text) return false;
  *out = std::move(*text);
  return true;
}

bool ReadFlag(const platform::xml::Node& element, std::string_view name, bool* out) {
  auto text = element.GetAttribute(name);
  if (!text) return false;
  *out = !text->empty() && text->front() == '1';
  return true;
}

bool ReadUnsigned(const platform::xml::Node& element, std::string_view name, std::uint32_t* out) {
  auto text = element.GetAttribute(name);
  if (!text) return false;
  auto number = support::ParseUnsigned(*text);
  if (!number) return false;
  *out = *number;
  return true;
}

bool ReadFullPath(const platform::xml::Node& element, std::string_view name,
                  const std::string& folder, std::string* out) {
  std::string text;
  if (!ReadString(element, name, &text)) return false;
  *out = text.empty() ? text : folder + text;
  return true;
}

std::string DoubleAmpersands(std::string_view text) {
  std::string doubled;
  doubled.reserve(text.size());
  for (char c : text) {
    doubled += c;
    if (c == '&') doubled += '&';
  }
  return doubled;
}

}  // namespace brand_attributes
