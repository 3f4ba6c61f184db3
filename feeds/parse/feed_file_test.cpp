/*
 * Checks ParseFeedFile end to end against a local HTTP server and files in a sandbox. The fixture
 * starts the server with one good feed and three answers that must be refused. Calls within a test
 * share the fixture's channel and headline list, so a refused document that wrote to them would
 * show.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feeds/parse/feed_channel.h"
#include "feeds/parse/feed_printers.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

using testing_support::HttpResponse;

constexpr char kFeed[] =
    "<rss version=\"2.0\"><channel><title>Served</title><link>/home</link><ttl>30</ttl>"
    "<item><title>Relative</title><link>/news/1</link></item></channel></rss>";

// A well-formed feed padded past the size bound with comments (each below the parser's own limit
// for one node).
std::string LargeFeed() {
  // Each round adds 1 MiB of spaces and 7 characters of comment marks, and the loop ends only once
  // the size is above the bound, not equal to it.
  std::string feed = kFeed;
  while (feed.size() <= kMaxFeedDocumentBytes) feed += "<!--" + std::string(1 << 20, ' ') + "-->";
  return feed;
}

class FeedFileTest : public testing::Test {
 protected:
  void SetUp() override {
    server_.Route("/feed.xml",
                  [](const auto&) { return HttpResponse::Text(200, kFeed, "application/xml"); });
    server_.Route("/page.html",
                  [](const auto&) { return HttpResponse::Text(200, "<html><p>x</html>"); });
    server_.Route("/large.xml", [](const auto&) {
      return HttpResponse::Text(200, LargeFeed(), "application/xml");
    });
    // The body is a good feed, so only the 404 status can make this answer fail.
    server_.Route("/gone.xml", [](const auto&) { return HttpResponse::Text(404, kFeed); });
    ASSERT_TRUE(server_.Start());
  }

  testing_support::HttpServer server_;
  CFeedChannel channel_;
  std::vector<CFeedHeadline> headlines_;
};

TEST_F(FeedFileTest, AFetchedFeedResolvesRelativeLinksAgainstItsAddress) {
  ASSERT_TRUE(ParseFeedFile(server_.Url("/feed.xml"), &channel_, &headlines_));
  // The channel's link stays as written, "/home"; only headline links are resolved.
  EXPECT_EQ(channel_, (CFeedChannel{"Served", "/home", "", 30}));
  EXPECT_EQ(headlines_, (std::vector<CFeedHeadline>{{"Relative", "", server_.Url("/news/1"), ""}}));
}

TEST_F(FeedFileTest, AnswersThatAreNoFeedGiveNothing) {
  for (const std::string& address :
       {server_.Url("/gone.xml"), server_.Url("/page.html"), server_.Url("/large.xml"),
        std::string("http://127.0.0.1:1/closed.xml")}) {
    EXPECT_FALSE(ParseFeedFile(address, &channel_, &headlines_)) << address;
    EXPECT_EQ(channel_, CFeedChannel{}) << address;
    EXPECT_TRUE(headlines_.empty()) << address;
  }
}

TEST_F(FeedFileTest, LocalFilesAreReadWithinTheSizeBound) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feed.xml");
  testing_support::WriteFile(path, kFeed);
  EXPECT_TRUE(IsWellFormedXmlFile(path));
  ASSERT_TRUE(ParseFeedFile("file://" + path, &channel_, &headlines_));
  // Without a web address of its own (nor a web channel link), a relative link stands for
  // nothing; the feed's address, when the caller knows it, is what it is read against.
  EXPECT_EQ(headlines_.at(0).Link, "");
  ASSERT_TRUE(ParseFeedFile(path, &channel_, &headlines_, {}, "http://feeds.example/a/cached.rss"));
  // A link with a leading slash replaces the whole path of the base, so /a/ is dropped as well as
  // the file name.
  EXPECT_EQ(headlines_.at(0).Link, "http://feeds.example/news/1");

  // This is still well-formed XML, so the refusals below come from its size alone.
  testing_support::WriteFile(path, LargeFeed());
  EXPECT_FALSE(IsWellFormedXmlFile(path));
  EXPECT_FALSE(ParseFeedFile(path, &channel_, &headlines_));
}

}  // namespace
