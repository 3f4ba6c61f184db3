#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrin_browser {

// What the user typed into the address bar, read as an address when it looks like one: a URL
// with a scheme the browser opens (http, https, file, about), an absolute file path, or a host
// name (with a dot, "localhost" or an IPv4 address, optionally with port and path) without
// spaces, which gets "http://" in front. Anything else is text to search for.
std::optional<std::string> AddressFromInput(std::string_view typed);

// The search address for `text` from the auto-search template: every "%s" is replaced by the
// text percent-encoded (UTF-8, spaces as "+"); a template without "%s" gets the encoded text
// appended. An empty template gives nothing.
std::optional<std::string> SearchAddress(std::string_view search_template, std::string_view text);

// Percent-encodes everything but unreserved characters; spaces become "+" when `plus_for_space`.
std::string EncodeQueryComponent(std::string_view text, bool plus_for_space);

}  // namespace ostrin_browser
