#include "platform/net/url_parts.h"

#include <string>

#include <gtest/gtest.h>

namespace platform::net {
namespace {

TEST(SplitUrl, SplitsAndDecodesEachPart) {
  struct Case {
    const char* url;
    UrlParts expected;
  } cases[] = {
      {"http://www.example.com/index.html",
       {"http", "www.example.com", 80, "", "", "/index.html", ""}},
      {"HTTPS://user:p%40ss@Host.example:8443/a%20b/c?q=%31&r#top",
       {"https", "Host.example", 8443, "user", "p@ss", "/a b/c", "?q=1&r#top"}},
      {"https://secure.example", {"https", "secure.example", 443, "", "", "", ""}},
      {"http://h.example?only=query", {"http", "h.example", 80, "", "", "", "?only=query"}},
      {"http://h.example#frag", {"http", "h.example", 80, "", "", "", "#frag"}},
      {"http://[::1]:8080/x", {"http", "::1", 8080, "", "", "/x", ""}},
      {"http://u@h.example/", {"http", "h.example", 80, "u", "", "/", ""}},
      {"ftp://files.example/pub", {"ftp", "files.example", 21, "", "", "/pub", ""}},
      {"file:///C:/dir/a.xml", {"file", "", 0, "", "", "/C:/dir/a.xml", ""}},
      {"about:blank", {"about", "", 0, "", "", "blank", ""}},
      {"http://h.example/100%zz%4", {"http", "h.example", 80, "", "", "/100%zz%4", ""}},
  };
  for (const Case& c : cases) {
    auto parts = SplitUrl(c.url);
    ASSERT_TRUE(parts.ok()) << c.url << " failed with " << parts.code();
    EXPECT_EQ(parts->scheme, c.expected.scheme) << c.url;
    EXPECT_EQ(parts->host, c.expected.host) << c.url;
    EXPECT_EQ(parts->port, c.expected.port) << c.url;
    EXPECT_EQ(parts->user, c.expected.user) << c.url;
    EXPECT_EQ(parts->password, c.expected.password) << c.url;
    EXPECT_EQ(parts->path, c.expected.path) << c.url;
    EXPECT_EQ(parts->extra, c.expected.extra) << c.url;
  }
}

TEST(SplitUrl, Failures) {
  std::string long_host = "http://" + std::string(256, 'h') + "/";
  std::string longest_host = "http://" + std::string(255, 'h') + "/";
  // 300 encoded characters that decode to 100: the limit applies to the decoded part.
  std::string encoded_path = "http://h.example/";
  for (int i = 0; i < 100; ++i) encoded_path += "%41";
  struct Case {
    std::string url;
    ErrorCode error;
  } cases[] = {
      {"", kErrorInternetUnrecognizedScheme},
      {"www.example.com/no-scheme", kErrorInternetUnrecognizedScheme},
      {"1http://h/", kErrorInternetUnrecognizedScheme},
      {"http://", kErrorInternetInvalidUrl},
      {"http://h.example:99999/", kErrorInternetInvalidUrl},
      {"http://h.example:8x/", kErrorInternetInvalidUrl},
      {"http://[::1/", kErrorInternetInvalidUrl},
      {long_host, kErrorInsufficientBuffer},
      {"http://h.example/?" + std::string(255, 'q'), kErrorInsufficientBuffer},  // "?" counts
      {longest_host, kSuccess},
      {encoded_path, kSuccess},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitUrl(c.url).code(), c.error) << c.url;
}

}  // namespace
}  // namespace platform::net
