#include "platform/net/url_resolve.h"

#include <curl/curl.h>

#include <memory>

#include "platform/base/text.h"

namespace platform::net {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const std::size_t begin = text.find_first_not_of(kSpace);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

bool IsWebScheme(std::string_view address) {
  return StartsWithIgnoreCase(address, "http://") || StartsWithIgnoreCase(address, "https://");
}

std::optional<std::string> Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string value(text);
  curl_free(text);
  return value;
}

}  // namespace

std::optional<std::string> ResolveWebAddress(std::string_view reference, std::string_view base) {
  const std::string text(Trim(reference));
  if (text.find('\0') != std::string::npos) return std::nullopt;
  Url url(curl_url());
  if (!url) return std::nullopt;
  const std::string base_text(Trim(base));
  // libcurl resolves a reference set on a handle that already holds an absolute address against
  // it; without a web base only an absolute reference can stand.
  if (IsWebScheme(base_text) &&
      curl_url_set(url.get(), CURLUPART_URL, base_text.c_str(), 0) != CURLUE_OK) {
    url.reset(curl_url());
    if (!url) return std::nullopt;
  }
  if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
  const auto scheme = Part(url.get(), CURLUPART_SCHEME);
  const auto host = Part(url.get(), CURLUPART_HOST);
  if (!scheme || (*scheme != "http" && *scheme != "https") || !host || host->empty()) {
    return std::nullopt;
  }
  return Part(url.get(), CURLUPART_URL);
}

}  // namespace platform::net
