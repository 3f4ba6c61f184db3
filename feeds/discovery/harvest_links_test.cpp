/*
 * Checks link resolution on its own and harvesting through a fake browser. AbsoluteLink is pure,
 * so a table of base, link and expected result covers it. The harvesting tests call Show first,
 * which serves a body at a fixed address, navigates there and leaves the live document in
 * document_ for HarvestLinks to read.
 */
#include "feeds/discovery/harvest_links.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/browser/fake/fake_browser.h"
#include "platform/browser/fake/fake_web.h"
#include "platform/com/object.h"

namespace com = platform::com;
namespace fake = platform::browser::fake;
using Strings = std::vector<std::string>;

namespace {

TEST(AbsoluteLinkTest, ResolvesAgainstThePageAddress) {
  struct Case {
    const char* base;
    const char* link;
    const char* absolute;
  };
  // The rows cover the branches in turn: relative to folder, host or scheme, a base without a
  // path, a query alone, and links with a scheme of their own. Mail and script links come back
  // unchanged here, since rejecting them is left to HarvestLinks.
  const Case cases[] = {
      {"http://h:81/a/b.html?q=1", "c.rss", "http://h:81/a/c.rss"},
      {"http://h:81/a/b.html", "/c.rss", "http://h:81/c.rss"},
      {"https://h/a/", "//other/x", "https://other/x"},
      {"http://h", "x.xml", "http://h/x.xml"},
      {"http://h/a/b", "?feed=rss", "http://h/a/b?feed=rss"},
      {"http://h/a/b", "HTTPS://x/y#frag", "HTTPS://x/y"},
      {"http://h/a/b", "mailto:rss@h", "mailto:rss@h"},
      {"http://h/a/b", "javascript:rss()", "javascript:rss()"},
      {"about:blank", "x.rss", ""},
      {"http://h/a", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AbsoluteLink(c.base, c.link), c.absolute) << c.base << " + " << c.link;
  }
}

class HarvestLinksTest : public ::testing::Test {
 protected:
  void Show(const std::string& body) {
    auto web = std::make_shared<fake::FakeWeb>();
    web->AddPage("http://127.0.0.1:9/news/index.html", "<html><body>" + body + "</body></html>");
    // Kept as a member because the tests navigate the same browser again after the document has
    // been taken from it.
    browser_ = com::MakeObject<fake::FakeBrowser>(fake::FakeBrowser::Options{web, {}, {}, {}});
    ASSERT_EQ(browser_->Navigate("http://127.0.0.1:9/news/index.html", ""), com::S_OK);
    ASSERT_EQ(browser_->GetDocument(&document_), com::S_OK);
  }
  com::ComPtr<fake::FakeBrowser> browser_;
  com::ComPtr<platform::browser::HtmlDocument> document_;
};

TEST_F(HarvestLinksTest, FeedLikeLinksFirstThenTheRestWithoutMailOrScriptOrRepeats) {
  Show(
      "<a href='news.RSS'>n</a><a href='feed.xml'>f</a><a href='mailto:rss@example.com'>m</a>"
      "<a href='news.RSS'>again</a><a href='javascript:rss()'>j</a><a>no href</a>"
      "<a href=' /top.rss '>t</a><a href='file:///etc/rss'>file</a><a href=''>empty</a>"
      "<p><a href='http://127.0.0.1:9/deep/other'>o</a></p><link href='x.rss'>");
  // The first pass's result becomes the second pass's exclusion list, so the wider scope yields
  // only what has not been returned yet. The repeated news.RSS appears once, " /top.rss " shows
  // the trimming, and the LINK element is ignored although its href contains "rss".
  const Strings first = HarvestLinks(*document_, LinkScope::kFeedLike, {});
  EXPECT_EQ(first, (Strings{"http://127.0.0.1:9/news/news.RSS", "http://127.0.0.1:9/top.rss"}));
  EXPECT_EQ(HarvestLinks(*document_, LinkScope::kAll, first),
            (Strings{"http://127.0.0.1:9/news/feed.xml", "http://127.0.0.1:9/deep/other"}));
}

TEST_F(HarvestLinksTest, ManyLinksAreCappedAndOldDocumentsGiveNothing) {
  std::string body;
  for (int i = 0; i < 300; ++i) body += "<a href='/f" + std::to_string(i) + ".rss'>x</a>";
  Show(body);
  const Strings links = HarvestLinks(*document_, LinkScope::kAll, {});
  ASSERT_EQ(links.size(), kMaxCandidateLinks);
  EXPECT_EQ(links.front(), "http://127.0.0.1:9/f0.rss");
  // document_ still refers to the page that was left, so this checks that a stale document gives
  // an empty list instead of its former links.
  ASSERT_EQ(browser_->Navigate("about:blank", ""), com::S_OK);
  EXPECT_TRUE(HarvestLinks(*document_, LinkScope::kAll, {}).empty());
}

}  // namespace
