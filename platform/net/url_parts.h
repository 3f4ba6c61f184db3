#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace platform::net {

// An address split into its parts, each percent-decoded.
struct UrlParts {
  std::string scheme;    // lower case, without the colon: "https"
  std::string host;      // without brackets for an IPv6 literal
  int port = 0;          // the explicit port, else the scheme's default (http 80, https 443,
                         // ftp 21), else 0
  std::string user;      // empty if the address has none
  std::string password;  // empty if the address has none
  std::string path;      // from the first "/" after the host up to "?" or "#"
  std::string extra;     // the query and fragment, starting with "?" or "#"
};

// The longest part SplitUrl gives back; callers keep each part in a room of 256 characters.
inline constexpr std::size_t kMaxUrlPartLength = 255;

// Splits an address. Fails with 12006 when there is no scheme, 12005 for a bad port or an
// http(s) address without a host, and kErrorInsufficientBuffer when any decoded part is longer
// than kMaxUrlPartLength characters. Pure; any thread.
platform::Result<UrlParts> SplitUrl(std::string_view url);

}  // namespace platform::net
