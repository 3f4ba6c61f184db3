#pragma once

#include <string>

#include "testing/http_server/http_server.h"

namespace demo_service {

// The results page of each of the brand's engines, found by the request's path: /search (web,
// also the address-bar search), /search/images, /search/news, /search/people, /search/answers,
// and /results/<query> (the older path form, whose query is encoded twice). Answers false when
// the path is none of them.
//
// The page shows the query in its title and heading, and every query word several times in each
// result, so that word buttons, highlighting and find have something to work on. All request
// input on the page is HTML-escaped.
bool IsSearchPath(const std::string& path);
testing_support::HttpResponse SearchResultsPage(const testing_support::HttpRequest& request);

// The browser's search pane page: a small form that searches the web engine.
testing_support::HttpResponse SearchPanePage();

}  // namespace demo_service
