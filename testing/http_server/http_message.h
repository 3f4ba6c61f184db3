#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "testing/http_server/http_server.h"

namespace testing_support::http_internal {

// Parses a request head (request line and headers, without the blank line that ends it); the
// body is read separately by the caller. Answers nothing for a head that is not HTTP/1.x.
std::optional<HttpRequest> ParseRequestHead(std::string_view head);

// The status line and headers of `response`, ending with the blank line. `body_length` < 0 means
// the body runs until the connection closes.
std::string FormatResponseHead(const HttpResponse& response, long long body_length,
                               bool keep_alive);

std::string_view ReasonPhrase(int status);

}  // namespace testing_support::http_internal
