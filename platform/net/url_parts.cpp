#include "platform/net/url_parts.h"

#include <cctype>
#include <charconv>

namespace platform::net {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%41" becomes "A"; a "%" not followed by two hex digits stays as it is.
std::string PercentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    int high = i + 2 < text.size() && text[i] == '%' ? HexValue(text[i + 1]) : -1;
    int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low >= 0) {
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// The scheme's length (up to the ":"), or 0 when the text does not start with a scheme.
std::size_t SchemeLength(std::string_view url) {
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
  for (std::size_t i = 1; i < url.size(); ++i) {
    char c = url[i];
    if (c == ':') return i;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

int DefaultPort(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  if (scheme == "ftp") return 21;
  return 0;
}

bool ParsePort(std::string_view text, int& port) {
  if (text.empty()) return true;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
    return false;
  }
  port = value;
  return true;
}

// "user:password@host:port" into its parts (still encoded, except the port).
bool SplitAuthority(std::string_view authority, UrlParts& parts) {
  std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    std::string_view user_info = authority.substr(0, at);
    std::size_t colon = user_info.find(':');
    parts.user = std::string(user_info.substr(0, colon));
    if (colon != std::string_view::npos) parts.password = std::string(user_info.substr(colon + 1));
    authority.remove_prefix(at + 1);
  }
  std::string_view port_text;
  if (!authority.empty() && authority.front() == '[') {
    std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    parts.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return false;
    if (!after.empty()) port_text = after.substr(1);
  } else {
    std::size_t colon = authority.rfind(':');
    parts.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port_text = authority.substr(colon + 1);
  }
  return ParsePort(port_text, parts.port);
}

bool AllFit(const UrlParts& parts) {
  for (const std::string* part :
       {&parts.scheme, &parts.host, &parts.user, &parts.password, &parts.path, &parts.extra}) {
    if (part->size() > kMaxUrlPartLength) return false;
  }
  return true;
}

}  // namespace

platform::Result<UrlParts> SplitUrl(std::string_view url) {
  std::size_t scheme_length = SchemeLength(url);
  if (scheme_length == 0) return kErrorInternetUnrecognizedScheme;
  UrlParts parts;
  for (char c : url.substr(0, scheme_length)) {
    parts.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  parts.port = DefaultPort(parts.scheme);
  std::string_view rest = url.substr(scheme_length + 1);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    std::size_t authority_end = rest.find_first_of("/?#");
    if (!SplitAuthority(rest.substr(0, authority_end), parts)) return kErrorInternetInvalidUrl;
    rest =
        authority_end == std::string_view::npos ? std::string_view() : rest.substr(authority_end);
  }
  std::size_t extra_start = rest.find_first_of("?#");
  parts.path = PercentDecode(rest.substr(0, extra_start));
  if (extra_start != std::string_view::npos) parts.extra = PercentDecode(rest.substr(extra_start));
  parts.host = PercentDecode(parts.host);
  parts.user = PercentDecode(parts.user);
  parts.password = PercentDecode(parts.password);
  if ((parts.scheme == "http" || parts.scheme == "https") && parts.host.empty()) {
    return kErrorInternetInvalidUrl;
  }
  if (!AllFit(parts)) return kErrorInsufficientBuffer;
  return parts;
}

}  // namespace platform::net
