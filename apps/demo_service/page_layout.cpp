/*
 * Wraps a page body in the shared HTML frame and packs text into responses that must not be
 * cached.
 */
#include "apps/demo_service/page_layout.h"

#include "apps/demo_service/query_text.h"

namespace demo_service {

// Only the title is escaped; body_html and head_html go in as markup, so callers must escape any
// text within them.
std::string HtmlPage(std::string_view title, std::string_view body_html,
                     std::string_view head_html) {
  std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
  page += EscapeHtml(title);
  page += "</title>";
  page += head_html;
  page +=
      "<style>body{font:14px sans-serif;margin:2em;max-width:50em}"
      "h1{color:#264d73}.result{margin:1em 0}.url{color:#2a7a2a}</style></head>\n<body>\n";
  page += body_html;
  page += "\n</body></html>\n";
  return page;
}

testing_support::HttpResponse HtmlResponse(std::string page, int status) {
  testing_support::HttpResponse response;
  response.status = status;
  response.body = std::move(page);
  response.headers = {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"}};
  return response;
}

testing_support::HttpResponse TypedResponse(std::string body, std::string_view content_type) {
  testing_support::HttpResponse response = HtmlResponse(std::move(body));
  // Relies on HtmlResponse listing Content-Type first; a header put before it there would be
  // overwritten instead.
  response.headers[0].second = std::string(content_type) + "; charset=utf-8";
  return response;
}

}  // namespace demo_service
