#pragma once

#include "platform/base/error.h"

namespace platform::net {

// Numbers of the system's internet service that only the net service answers, beside the shared
// ones of platform/base/error.h (12002 ... 12029).
inline constexpr ErrorCode kErrorInternetOperationCancelled = 12017;  // its stop was requested
inline constexpr ErrorCode kErrorInternetConnectionAborted = 12030;   // peer dropped mid-transfer
inline constexpr ErrorCode kErrorHttpRedirectFailed = 12156;          // redirect loop or too many

}  // namespace platform::net
