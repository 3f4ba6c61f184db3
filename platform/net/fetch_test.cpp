#include "platform/net/fetch.h"

#include <gtest/gtest.h>

#include "platform/net/net_error.h"
#include "platform/net/net_test_support.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace platform::net {
namespace {

using testing_support::HttpServer;

class FetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteFile(sandbox_.Path("site/feed.xml"), "<rss version=\"2.0\"/>");
    server_.ServeFolder("/site/", sandbox_.Path("site"));
    ASSERT_TRUE(server_.Start());
  }

  testing_support::Sandbox sandbox_;
  HttpServer server_;
  ScopedEnv no_http_proxy_{"http_proxy", std::nullopt};
};

TEST_F(FetchTest, ReturnsStatusBodyAndContentType) {
  auto feed = Fetch(server_.Url("/site/feed.xml"));
  ASSERT_TRUE(feed.ok()) << feed.code();
  EXPECT_EQ(feed->status, 200);
  EXPECT_EQ(feed->body, "<rss version=\"2.0\"/>");
  EXPECT_EQ(feed->content_type, "text/xml");
  EXPECT_EQ(server_.Requests().at(0).Header("User-Agent"), "Ostrin");

  auto missing = Fetch(server_.Url("/site/none.xml"));
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(missing->status, 404);
}

TEST_F(FetchTest, BodyLimitAndErrors) {
  struct Case {
    std::string url;
    std::size_t max_bytes;
    ErrorCode error;
  } cases[] = {
      {server_.Url("/slow?bytes=10&delay_ms=0"), 10, kSuccess},
      {server_.Url("/slow?bytes=10&delay_ms=0"), 9, kErrorInsufficientBuffer},
      {server_.Url("/huge?mb=2"), 1 << 20, kErrorInsufficientBuffer},
      {server_.Url("/drop"), 1 << 20, kErrorInternetConnectionAborted},
      {"gopher://127.0.0.1/", 1 << 20, kErrorInternetUnrecognizedScheme},
  };
  for (const Case& c : cases) {
    FetchOptions options;
    options.max_bytes = c.max_bytes;
    EXPECT_EQ(Fetch(c.url, options).code(), c.error) << c.url << " max " << c.max_bytes;
  }
}

}  // namespace
}  // namespace platform::net
