/*
 * Gives XML held in memory to ParseFeedDocument and checks the return value, the channel and the
 * headlines. A table drives one parameterized test over the three dialects and their edge cases;
 * separate tests cover values already present in the outputs, the address that relative links are
 * read against, and the bound on headlines. ResolveHeadlineLink is also tested alone. The
 * documents are loaded from bytes, so relative links fall back to the channel's link unless the
 * call names a feed address.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feeds/parse/feed_channel.h"
#include "feeds/parse/feed_printers.h"
#include "feeds/parse/headline_link.h"

namespace {

using platform::xml::Document;

struct DocumentCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* label;
  const char* xml;
  // What ParseFeedDocument returns; when false, the two fields below must be the empty values the
  // test starts from.
  bool parsed;
  CFeedChannel channel;
  std::vector<CFeedHeadline> headlines;
};

class FeedDocumentTest : public testing::TestWithParam<DocumentCase> {};

TEST_P(FeedDocumentTest, MapsTheDialectOntoChannelAndHeadlines) {
  auto document = Document::Create();
  ASSERT_TRUE(document.ok());
  ASSERT_TRUE((*document)->LoadBytes(GetParam().xml));
  CFeedChannel channel;
  std::vector<CFeedHeadline> headlines;
  EXPECT_EQ(ParseFeedDocument(**document, &channel, &headlines), GetParam().parsed);
  EXPECT_EQ(channel, GetParam().channel);
  EXPECT_EQ(headlines, GetParam().headlines);
}

// RDF reads no ttl, so its 9 comes out as 0, and an RDF item inside the channel is lost. Atom
// takes the href of the first link, here the related one, whatever its rel. An Atom 1.0 feed still
// matches /feed, but subtitle, content and updated are not names the dialect reads. Against a
// channel link on port 8443 under /news/, "/a?b#c" keeps host and port and replaces the path,
// while "site.example/c" has no scheme and so lands under /news/. An upper-case scheme comes out
// in lower case, the host as written.
const DocumentCase kDocumentCases[] = {
    {"Rss20",
     "<rss version=\"2.0\"><channel><title>News</title><link>http://news.example/</link>"
     "<description>All the news</description><ttl>15</ttl>"
     "<item><title>One</title><link>http://news.example/1</link><description>First</description>"
     "<pubDate>Tue, 10 Jun 2003 04:00:00 GMT</pubDate></item>"
     "<item><description>Second</description><title>Two</title>"
     "<link>https://news.example/2</link></item></channel></rss>",
     true,
     {"News", "http://news.example/", "All the news", 15},
     {{"One", "First", "http://news.example/1", "Tue, 10 Jun 2003 04:00:00 GMT"},
      {"Two", "Second", "https://news.example/2", ""}}},
    {"RssWithoutItems",
     "<rss><channel><title>Quiet</title></channel></rss>",
     true,
     {"Quiet", "", "", 0},
     {}},
    {"RssTtlOfLetters", "<rss><channel><ttl>soon</ttl></channel></rss>", true, {}, {}},
    {"RssWithoutChannel",
     "<rss><title>No channel</title><item><title>x</title></item></rss>",
     false,
     {},
     {}},
    {"Rdf",
     "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
     "xmlns=\"http://purl.org/rss/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
     "<channel><title>RDF news</title><link>http://rdf.example/</link>"
     "<description>Described</description><ttl>9</ttl></channel>"
     "<item><title>A</title><link>http://rdf.example/a</link><description>about a</description>"
     "<dc:date>2004-05-30T14:23:54-06:00</dc:date></item></rdf:RDF>",
     true,
     {"RDF news", "http://rdf.example/", "Described", 0},
     {{"A", "about a", "http://rdf.example/a", "2004-05-30T14:23:54-06:00"}}},
    {"RdfItemsInsideTheChannel",
     "<rdf:RDF xmlns:rdf=\"r\"><channel><title>Inside</title><item><title>lost</title></item>"
     "</channel></rdf:RDF>",
     true,
     {"Inside", "", "", 0},
     {}},
    {"Atom03",
     "<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\"><title>Atom</title>"
     "<link rel=\"alternate\" href=\"http://atom.example/\"/><tagline>Tag line</tagline>"
     "<entry><title>E</title><link rel=\"related\" href=\"http://atom.example/related\"/>"
     "<link rel=\"alternate\" href=\"http://atom.example/e\"/><summary>Sum</summary>"
     "<modified>2003-12-13T18:30:02Z</modified></entry></feed>",
     true,
     {"Atom", "http://atom.example/", "Tag line", 0},
     {{"E", "Sum", "http://atom.example/related", "2003-12-13T18:30:02Z"}}},
    {"Atom10NamesAreNotRead",
     "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>New</title><subtitle>Sub</subtitle>"
     "<entry><title>E</title><updated>2005-01-01T00:00:00Z</updated><content>C</content>"
     "<link href=\"http://atom.example/e\"/></entry></feed>",
     true,
     {"New", "", "", 0},
     {{"E", "", "http://atom.example/e", ""}}},
    {"CDataCommentsAndPredefinedEntities",
     "<rss><channel><title><![CDATA[Fish <&> Chips]]><!-- no --> &amp; more</title>"
     "<item><title>caf&#233; &lt;b&gt;</title>"
     "<description><![CDATA[<p>html</p>]]></description></item></channel></rss>",
     true,
     {"Fish <&> Chips & more", "", "", 0},
     {{"caf\xC3\xA9 <b>", "<p>html</p>", "", ""}}},
    {"ExternalEntityReadsNothing",
     "<!DOCTYPE rss [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
     "<rss><channel><title>[&secret;]</title></channel></rss>",
     true,
     {"[]", "", "", 0},
     {}},
    {"LinksResolveAgainstTheChannelLink",
     "<rss><channel><link>https://site.example:8443/news/</link>"
     "<item><link>/a?b#c</link></item><item><link>//cdn.example/b</link></item>"
     "<item><link>site.example/c</link></item><item><link>ftp://files.example/d</link></item>"
     "<item><link>javascript:alert(1)</link></item><item><link>HTTPS://SITE.EXAMPLE/E</link></item>"
     "<item><link>httpfoo</link></item><item><link></link></item></channel></rss>",
     true,
     {"", "https://site.example:8443/news/", "", 0},
     {{"", "", "https://site.example:8443/a?b#c", ""},
      {"", "", "https://cdn.example/b", ""},
      {"", "", "https://site.example:8443/news/site.example/c", ""},
      {"", "", "", ""},
      {"", "", "", ""},
      {"", "", "https://SITE.EXAMPLE/E", ""},
      {"", "", "https://site.example:8443/news/httpfoo", ""},
      {"", "", "", ""}}},
    {"NotAFeed", "<opml><body><outline/></body></opml>", false, {}, {}},
    {"PrefixedRssRootIsNotRss",
     "<x:rss xmlns:x=\"u\"><channel><title>t</title></channel></x:rss>",
     false,
     {},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Documents, FeedDocumentTest, testing::ValuesIn(kDocumentCases),
                         [](const auto& test_info) { return std::string(test_info.param.label); });

// The parser writes just the channel fields whose elements it finds, but clears the list once a
// dialect matches. A caller that reuses a channel therefore keeps old values: here the title, the
// text and the ttl of 7 outlive a document that holds only a link.
TEST(FeedDocumentOutputsTest, ChannelFieldsAreKeptAndHeadlinesReplaced) {
  auto document = Document::Create();
  ASSERT_TRUE(
      (*document)->LoadBytes("<rss><channel><link>http://l.example/</link></channel></rss>"));
  CFeedChannel channel{"Earlier title", "earlier link", "Earlier text", 7};
  std::vector<CFeedHeadline> headlines{{"old", "", "http://old.example/", ""}};
  EXPECT_TRUE(ParseFeedDocument(**document, &channel, &headlines));
  EXPECT_EQ(channel, (CFeedChannel{"Earlier title", "http://l.example/", "Earlier text", 7}));
  EXPECT_TRUE(headlines.empty());

  // The same Document is loaded again, now with a root no dialect knows. The call returns before
  // it would clear the list, so the old headline is still there.
  ASSERT_TRUE((*document)->LoadBytes("<html><body/></html>"));
  headlines = {{"old", "", "http://old.example/", ""}};
  EXPECT_FALSE(ParseFeedDocument(**document, &channel, &headlines));
  EXPECT_EQ(headlines.size(), 1u);
}

TEST(HeadlineLinkTest, RelativeLinksNeedAWebBaseAndOtherSchemesComeToNothing) {
  // A base without a path counts as having the root path, and the base's query does not carry
  // over.
  EXPECT_EQ(ResolveHeadlineLink("/a", "http://base.example"), "http://base.example/a");
  EXPECT_EQ(ResolveHeadlineLink("/a", "http://base.example?q=1"), "http://base.example/a");
  // A relative path replaces what follows the last slash of the base, so x.rss gives way to
  // story.html; in the next check ".." removes feeds/ as well.
  EXPECT_EQ(ResolveHeadlineLink("story.html", "http://b.example/feeds/x.rss"),
            "http://b.example/feeds/story.html");
  EXPECT_EQ(ResolveHeadlineLink("../up.html", "http://b.example/feeds/x.rss"),
            "http://b.example/up.html");
  // None of these bases is a web address, so a relative link has nothing to be read against.
  for (const char* base : {"/relative/channel", "", "file:///feeds/x.xml"}) {
    EXPECT_EQ(ResolveHeadlineLink("/a", base), "") << base;
  }
  // The base is a web address here, so the link alone decides: one with a scheme of its own does
  // not use the base, and blank text counts as no link.
  for (const char* link : {"javascript:alert(1)", "data:text/html,x", "file:///etc/passwd",
                           "vbscript:msgbox", "", "   "}) {
    EXPECT_EQ(ResolveHeadlineLink(link, "http://b.example/"), "") << link;
  }
}

// A cache file's links read against the feed it holds, which the caller names.
TEST(FeedDocumentOutputsTest, LinksResolveAgainstTheNamedFeedAddress) {
  auto document = platform::xml::Document::Create();
  ASSERT_TRUE(document.ok());
  ASSERT_TRUE((*document)->LoadBytes(
      "<rss><channel><link>http://home.example/</link><item><link>a/story.html</link></item>"
      "</channel></rss>"));
  CFeedChannel channel;
  std::vector<CFeedHeadline> headlines;
  // The named address wins over the channel's home page, and a/story.html lands beside y.rss,
  // under /x/.
  ASSERT_TRUE(ParseFeedDocument(**document, &channel, &headlines, "http://feeds.example/x/y.rss"));
  ASSERT_EQ(headlines.size(), 1u);
  EXPECT_EQ(headlines[0].Link, "http://feeds.example/x/a/story.html");
}

TEST(FeedDocumentOutputsTest, HeadlinesStopAtTheBound) {
  std::string feed = "<rss><channel>";
  // An empty item element still counts as a headline, with all its fields blank, so the document
  // offers five more than the bound.
  for (std::size_t i = 0; i < kMaxFeedHeadlines + 5; ++i) feed += "<item/>";
  feed += "</channel></rss>";
  auto document = platform::xml::Document::Create();
  ASSERT_TRUE(document.ok());
  ASSERT_TRUE((*document)->LoadBytes(feed));
  CFeedChannel channel;
  std::vector<CFeedHeadline> headlines;
  ASSERT_TRUE(ParseFeedDocument(**document, &channel, &headlines));
  EXPECT_EQ(headlines.size(), kMaxFeedHeadlines);
}

}  // namespace
