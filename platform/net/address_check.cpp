/*
 * Judges a URL in stages without opening a connection: the scheme is cut out by hand, then libcurl
 * parses the whole address, and the host it yields is tested last.
 */
#include "platform/net/address_check.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <string_view>

namespace platform::net {

namespace {

std::string SchemeOf(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == 0 || colon == std::string_view::npos) return "";
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    if (!allowed) return "";
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : "";
}

bool IsReservedInvalidName(std::string host) {
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A fully qualified name may end in a dot: "Foo.Invalid." is reduced to "foo.invalid" and
  // matches, while "notinvalid" does not.
  if (!host.empty() && host.back() == '.') host.pop_back();
  return host == "invalid" || host.ends_with(".invalid");
}

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

}  // namespace

platform::Status CheckAddress(const std::string& url) {
  std::string scheme = SchemeOf(url);
  if (scheme != "http" && scheme != "https") return kErrorInternetUnrecognizedScheme;
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return kErrorNotEnoughMemory;
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    return kErrorInternetInvalidUrl;
  }
  char* host = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || host == nullptr) {
    return kErrorInternetInvalidUrl;
  }
  // Both answers are taken before curl_free, as the host string is gone after it.
  bool reserved = IsReservedInvalidName(host);
  bool empty = host[0] == '\0';
  curl_free(host);
  if (empty) return kErrorInternetInvalidUrl;
  return reserved ? kErrorInternetNameNotResolved : Status::Ok();
}

}  // namespace platform::net
