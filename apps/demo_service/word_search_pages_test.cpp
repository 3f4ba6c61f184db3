/*
 * Runs WordSearchPage over a table of requests, compares status and Location, and checks that
 * another path gets no answer. Requests are built by hand, so no server runs.
 */
#include "apps/demo_service/word_search_pages.h"

#include <string>

#include <gtest/gtest.h>

namespace demo_service {
namespace {

// The final slash is what makes the row with the longer host name fail.
constexpr char kBase[] = "http://127.0.0.1:8631/";

testing_support::HttpRequest Get(const std::string& path, const std::string& query) {
  testing_support::HttpRequest request;
  request.method = "GET";
  request.path = path;
  request.query = query;
  request.target = path + "?" + query;
  return request;
}

struct Case {
  const char* path;
  const char* query;
  int status;
  const char* location;  // "" when none
};

TEST(WordSearchPages, TheRedirectsLeadFromTheAddInsAddressToTheSearchOnlyOnThisService) {
  // In the first row "%2B" decodes to "+", which the second row's request then reads as a space.
  // The third shows that "&" is encoded again and starts no new parameter.
  const Case cases[] = {
      {"/adclick", "asdf=wd&cid=g&rawto=http://127.0.0.1:8631/glimmet/search?qkw=two%2Bwords", 302,
       "http://127.0.0.1:8631/glimmet/search?qkw=two+words"},
      {"/glimmet/search", "qkw=two+words", 302, "/search?q=two+words"},
      {"/glimmet/search", "qkw=%C3%A9t%C3%A9%26co", 302, "/search?q=%C3%A9t%C3%A9%26co"},
      {"/adclick", "rawto=http://elsewhere.invalid/", 400, ""},
      {"/adclick", "rawto=http://127.0.0.1:8631.elsewhere.invalid/", 400, ""},
      {"/adclick", "rawto=http://127.0.0.1:8631/x%0D%0ASet-Cookie:a=b", 400, ""},
      {"/adclick", "", 400, ""},
  };
  for (const Case& c : cases) {
    const auto response = WordSearchPage(Get(c.path, c.query), kBase);
    // Stops before an empty optional is dereferenced below.
    ASSERT_TRUE(response) << c.query;
    EXPECT_EQ(response->status, c.status) << c.query;
    // Stays empty without a Location header, matching the rows with "".
    std::string location;
    for (const auto& [name, value] : response->headers) {
      if (name == "Location") location = value;
    }
    EXPECT_EQ(location, c.location) << c.query;
  }
  EXPECT_FALSE(WordSearchPage(Get("/search", "q=x"), kBase));
}

}  // namespace
}  // namespace demo_service
