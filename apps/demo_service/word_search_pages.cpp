/*
 * Answers two exact paths with redirects and returns nullopt for the rest. Both decode their
 * parameter once; /adclick then checks the result, while /glimmet/search encodes it again.
 */
#include "apps/demo_service/word_search_pages.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "apps/demo_service/query_text.h"

namespace demo_service {
namespace {

using testing_support::HttpRequest;
using testing_support::HttpResponse;

HttpResponse Redirect(std::string location) {
  // The body copies the location before the header takes it by move.
  HttpResponse response = HttpResponse::Text(302, "Moved to " + location + "\n");
  response.headers.emplace_back("Location", std::move(location));
  return response;
}

bool IsPrintableAscii(std::string_view text) {
  for (unsigned char c : text) {
    // The space is refused too, as are line breaks; an empty text passes.
    if (c <= 0x20 || c >= 0x7F) return false;
  }
  return true;
}

std::string EncodeQueryWords(std::string_view text) {
  std::string encoded;
  for (unsigned char c : text) {
    if (std::isalnum(c)) {
      encoded += static_cast<char>(c);
    } else if (c == ' ') {
      encoded += '+';
    } else {
      // Room for the percent sign, two digits and the terminator: byte 0xC3 becomes "%C3".
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      encoded += escape;
    }
  }
  return encoded;
}

}  // namespace

std::optional<HttpResponse> WordSearchPage(const HttpRequest& request,
                                           const std::string& base_url) {
  if (request.path == "/adclick") {
    const std::string target = DecodeQueryComponent(request.QueryValue("rawto"));
    // The check runs on the decoded text, which is what gets sent. `base_url` must end with a
    // slash, or a longer host name could match it.
    if (!target.starts_with(base_url) || !IsPrintableAscii(target)) {
      return HttpResponse::Text(400, "The redirect leads only to this service.\n");
    }
    return Redirect(target);
  }
  if (request.path == "/glimmet/search") {
    return Redirect("/search?q=" +
                    EncodeQueryWords(DecodeQueryComponent(request.QueryValue("qkw"))));
  }
  return std::nullopt;
}

}  // namespace demo_service
