#pragma once

#include <optional>
#include <string>

#include "testing/http_server/http_server.h"

namespace demo_service {

// The addresses the word-processor add-in opens, by exact path:
//   /adclick         the click-tracking redirect: answers 302 to its rawto parameter decoded once,
//                    when that is an address of this service (`base_url` is its start) made of
//                    printable ASCII; anything else is refused with 400, so the redirect neither
//                    sends browsers to other sites nor lets a parameter write header lines
//   /glimmet/search  the brand's word search: answers 302 to the web search for its qkw words
std::optional<testing_support::HttpResponse> WordSearchPage(
    const testing_support::HttpRequest& request, const std::string& base_url);

}  // namespace demo_service
