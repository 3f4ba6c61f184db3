#pragma once

#include <curl/curl.h>

#include "platform/base/error.h"

namespace platform::net {

// The system's number for a failed libcurl transfer.
ErrorCode ErrorFromCurl(CURLcode code);

// libcurl is initialised once per process, before the first handle; false if that failed.
bool EnsureCurlInitialised();

}  // namespace platform::net
