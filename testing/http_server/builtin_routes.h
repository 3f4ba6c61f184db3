#pragma once

#include <optional>

#include "testing/http_server/http_server.h"
#include "testing/http_server/stop_signal.h"

namespace testing_support::http_internal {

// The answer of the built-in test route for `request`, or nothing when no built-in route has its
// path. Routes that wait (/hang) return when `stop` is raised.
std::optional<HttpResponse> BuiltinResponse(const HttpRequest& request, StopSignal& stop);

}  // namespace testing_support::http_internal
