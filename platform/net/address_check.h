#pragma once

#include <string>

#include "platform/base/result.h"

namespace platform::net {

// Decides before any connection whether `url` may be requested: 12006 for a missing scheme or one
// other than http/https, 12005 for an address libcurl cannot parse or one without a host, 12007
// for a host under the reserved ".invalid" domain, which by definition never resolves (so no
// query for it ever leaves the machine).
platform::Status CheckAddress(const std::string& url);

}  // namespace platform::net
