#pragma once

#include <optional>

#include "testing/http_server/http_server.h"

namespace demo_service {

// Pages that open windows in each way the popup blocker tells apart, by exact path:
//   /popups          opens a window while loading and another after two seconds, and has a
//                    link that opens one on click, a span inside such a link, a link that opens
//                    two windows at once, "javascript:" links (in mixed case), and an iframe
//   /popups/frame    the iframe's page, which opens a window while loading and has a link that
//                    opens one
//   /popups/target   the page every popup shows; ?from=<case> names the case (escaped)
std::optional<testing_support::HttpResponse> PopupPage(const testing_support::HttpRequest& request);

}  // namespace demo_service
