#pragma once

#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace platform::xml::internal {

// The whole content of a regular file: kErrorFileNotFound, kErrorPathNotFound,
// kErrorAccessDenied, or kErrorInvalidData for something that is not a regular file.
platform::Result<std::string> ReadFileBytes(const std::string& path);

// Replaces `path` with `bytes` through a temporary file in the same folder, flushed and renamed
// over it, so that the old content survives any failure. Keeps the old file's permission bits.
platform::Status ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace platform::xml::internal
