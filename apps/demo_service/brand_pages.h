#pragma once

#include <optional>

#include "testing/http_server/http_server.h"

namespace demo_service {

// The brand's plain pages, by exact path: the home page (also at "/"), the install, upgrade and
// uninstall complete pages, help, privacy, the deals pages, the e-mail page and the pages the
// update offer links to. Nothing when the path is not one of them. Request input shown on a
// page (the e-mailed page's address and title, an offered version) is HTML-escaped.
std::optional<testing_support::HttpResponse> BrandPage(const testing_support::HttpRequest& request);

}  // namespace demo_service
