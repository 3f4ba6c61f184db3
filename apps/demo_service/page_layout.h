#pragma once

#include <string>
#include <string_view>

#include "testing/http_server/http_server.h"

namespace demo_service {

inline constexpr std::string_view kBrandName = "Trevant";

// A whole HTML page in the service's plain layout. `title` is text and is escaped here;
// `body_html` and `head_html` are markup whose input parts the caller has escaped already.
std::string HtmlPage(std::string_view title, std::string_view body_html,
                     std::string_view head_html = {});

// A page answered as UTF-8 HTML that no cache keeps, so a reload always shows the current state.
testing_support::HttpResponse HtmlResponse(std::string page, int status = 200);

// A document answered with `content_type` and UTF-8, not cached either.
testing_support::HttpResponse TypedResponse(std::string body, std::string_view content_type);

}  // namespace demo_service
