#pragma once

#include <cstdint>

namespace platform {

// Error numbers as the system tells them apart. They are plain numbers because callers compare
// them with the values the system documents (2, 5, 13, 12002, ...), and because they cross module
// boundaries unchanged.
using ErrorCode = std::uint32_t;

inline constexpr ErrorCode kSuccess = 0;
inline constexpr ErrorCode kErrorFileNotFound = 2;
inline constexpr ErrorCode kErrorPathNotFound = 3;
inline constexpr ErrorCode kErrorAccessDenied = 5;
inline constexpr ErrorCode kErrorInvalidHandle = 6;
inline constexpr ErrorCode kErrorNotEnoughMemory = 8;
inline constexpr ErrorCode kErrorInvalidData = 13;
inline constexpr ErrorCode kErrorWriteFault = 29;
inline constexpr ErrorCode kErrorFileExists = 80;
inline constexpr ErrorCode kErrorInvalidParameter = 87;
inline constexpr ErrorCode kErrorInsufficientBuffer = 122;
inline constexpr ErrorCode kErrorAlreadyExists = 183;
inline constexpr ErrorCode kErrorMoreData = 234;
inline constexpr ErrorCode kErrorWaitTimeout = 258;
inline constexpr ErrorCode kErrorNoMoreItems = 259;
inline constexpr ErrorCode kErrorBadDatabase = 1009;  // a store file that cannot be read
inline constexpr ErrorCode kErrorKeyDeleted = 1018;
inline constexpr ErrorCode kErrorGenericFailure = 1627;  // a failure with no closer number

// Network errors (the numbers of the system's internet service).
inline constexpr ErrorCode kErrorInternetTimeout = 12002;
inline constexpr ErrorCode kErrorInternetInvalidUrl = 12005;
inline constexpr ErrorCode kErrorInternetUnrecognizedScheme = 12006;
inline constexpr ErrorCode kErrorInternetNameNotResolved = 12007;
inline constexpr ErrorCode kErrorInternetProtocolNotFound = 12008;
inline constexpr ErrorCode kErrorInternetItemNotFound = 12028;
inline constexpr ErrorCode kErrorInternetCannotConnect = 12029;

}  // namespace platform
