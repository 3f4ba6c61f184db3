/*
 * Runs ParseFeedFile over the shared corpus on disk in three passes. A table compares chosen feeds
 * with values written out by hand, a list of documents that are no feed must leave the outputs
 * empty, and a walk of the whole tree checks every headline link. Documents are opened by local
 * path with no feed address passed, so relative headline links are read against the channel's own
 * link. Each document gets a fresh channel and list, because the parser leaves channel fields it
 * does not find as they stood.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feeds/parse/feed_channel.h"
#include "feeds/parse/feed_printers.h"
#include "feeds/parse/headline_link.h"
#include "testing/sandbox.h"

namespace {

// An empty `relative` gives the corpus directory itself, which is where the walk of the whole tree
// starts.
std::string CorpusPath(const std::string& relative) {
  return testing_support::SharedDir() + "/corpus/feeds/" + relative;
}

// Documents of the shared corpus, with what each gives as read by hand from the file.
struct CorpusCase {
  // Relative to the feeds directory; also the name that failures are traced under.
  const char* file;
  CFeedChannel channel;
  std::size_t count;
  // Compared only when count is above zero, so cases without headlines leave it as {}.
  CFeedHeadline first;
};

TEST(FeedCorpusTest, KnownDocumentsGiveWhatTheFilesHold) {
  // Braces fill a channel as title, link, description, ttl and a headline as title, description,
  // link, date. Expected text is UTF-8 whatever the encoding of the file. A hex escape takes in
  // every hex digit after it, so one literal is split after \x9F; joined, the "e" that follows
  // would become part of the escape. RDF headlines are looked up beside the channel, so items held
  // inside it count as 0.
  const CorpusCase cases[] = {
      {"node-feedparser/test/feeds/rss2sample.xml",
       {"Liftoff News", "http://liftoff.msfc.nasa.gov/", "Liftoff to Space Exploration.", 0},
       4,
       {"Star City",
        "How do Americans get ready to work with Russians aboard the International Space "
        "Station? They take a crash course in culture, language and protocol at Russia's <a "
        "href=\"http://howe.iki.rssi.ru/GCTC/gctc_e.htm\">Star City</a>.",
        "http://liftoff.msfc.nasa.gov/news/2003/news-starcity.asp",
        "Tue, 03 Jun 2003 09:39:21 GMT"}},
      {"node-feedparser/test/feeds/intertwingly.atom",
       {"Sam Ruby", "http://intertwingly.net/blog/index.atom", "", 0},
       20,
       {"Inhibiting Suspend", "", "http://intertwingly.net/blog/2012/07/16/Inhibiting-Suspend",
        ""}},
      {"feedparser/docs/examples/examples/rss10.rdf",
       {"Sample Feed", "http://www.example.org/", "For documentation only", 0},
       1,
       {"First of all",
        "Americans are fat. Smokers are stupid. People who don't speak Perl are irrelevant.",
        "http://example.org/archives/2002/09/04.html#first_of_all", "2004-05-30T14:23:54-06:00"}},
      {"feedparser/docs/examples/examples/atom03.xml",
       {"Sample Feed", "/", "For documentation <em>only</em>", 0},
       1,
       // "/entry/3" beside a channel link of "/": no web address to read it against.
       {"First entry title", "Watch out for nasty tricks", "", "2004-04-20T11:56:34Z"}},
      {"crafted/rss20_whitespace_layout.xml",
       {"Spaced   Out   Channel", "http://example.org/spaced", "tab-led description", 42},
       2,
       {"First", "cdata with spaces", "http://example.org/first",
        "Mon, 06 Sep 2010 16:45:00 +0000"}},
      {"crafted/rss091_iso-8859-1.xml",
       {"Caf\xC3\xA9 cr\xC3\xA8me \xC2\xBD \xC3\xA0 la carte", "http://example.org/",
        "Gr\xC3\xBC\xC3\x9F"
        "e aus M\xC3\xBCnchen",
        0},
       1,
       {"\xC3\x89t\xC3\xA9", "", "http://example.org/\xC3\xA9t\xC3\xA9",
        "Sat, 07 Sep 2002 00:00:01 GMT"}},
      {"crafted/rss20_utf-16le_bom.xml",
       {"UTF-16 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xC3\xA9", "http://example.org/", "", 0},
       1,
       {"\xD0\x97\xD0\xB4\xD1\x80\xD0\xB0\xD0\xB2\xD1\x81\xD1\x82\xD0\xB2\xD1\x83\xD0\xB9", "",
        // "example.org/ru" is a relative path beside the channel's home page.
        "http://example.org/example.org/ru", "2004-01-01"}},
      {"crafted/rss_two_channels.xml", {"first channel", "", "", 5}, 1, {"a", "", "", ""}},
      {"crafted/rss_nested_title_first.xml",
       {"channel title after nested ones", "", "", 0},
       1,
       {"item title", "", "", ""}},
      {"crafted/internal_subset_entities.xml",
       {"Example & Co\xC2\xA0news", "http://example.org/", "", 0},
       1,
       {"Example & Co", "", "", ""}},  // a link of words is no address
      {"crafted/rdf_items_in_channel_only.xml", {"items inside channel", "", "", 0}, 0, {}},
      {"crafted/rss_ttl_15abc.xml", {"t", "", "", 15}, 0, {}},
      {"crafted/rss_ttl_empty.xml", {"t", "", "", 0}, 0, {}},
  };
  for (const CorpusCase& c : cases) {
    SCOPED_TRACE(c.file);
    CFeedChannel channel;
    std::vector<CFeedHeadline> headlines;
    ASSERT_TRUE(ParseFeedFile(CorpusPath(c.file), &channel, &headlines));
    EXPECT_EQ(channel, c.channel);
    // Must stop the test on a mismatch: front() below would be undefined behaviour on an empty
    // list.
    ASSERT_EQ(headlines.size(), c.count);
    if (c.count > 0) {
      EXPECT_EQ(headlines.front(), c.first);
    }
  }
}

TEST(FeedCorpusTest, DocumentsThatAreNoFeedGiveNothing) {
  const char* files[] = {
      "crafted/not_wellformed_mismatched.xml",
      "crafted/not_wellformed_two_roots.xml",
      "crafted/not_wellformed_bad_utf8.xml",
      "crafted/not_wellformed_undefined_entity.xml",
      "crafted/empty_file.xml",
      "crafted/html_page.html",
      "crafted/plain_text.txt",
      "crafted/opml_not_a_feed.xml",
      "crafted/rdf_other_prefix.xml",
      "crafted/rss_prefixed_root.xml",
      "crafted/rss_prefixed_channel.xml",
      "crafted/atom_prefixed_root.xml",
      "node-feedparser/test/feeds/compressed.xml",
      "node-feedparser/test/feeds/notafeed.html",
      "node-feedparser/test/feeds/saxerror.xml",
      "no-such-file.xml",
  };
  for (const char* file : files) {
    CFeedChannel channel;
    std::vector<CFeedHeadline> headlines;
    EXPECT_FALSE(ParseFeedFile(CorpusPath(file), &channel, &headlines)) << file;
    // A document that fails to load never reaches the parser, and one that matches no dialect is
    // refused before anything is written, so both outputs must still equal fresh ones.
    EXPECT_EQ(channel, CFeedChannel{}) << file;
    EXPECT_TRUE(headlines.empty()) << file;
  }
  // Tells the two ways to fail apart: two roots are not XML and do not load, while OPML loads and
  // is refused only because no dialect's channel path matches it.
  EXPECT_FALSE(IsWellFormedXmlFile(CorpusPath("crafted/not_wellformed_two_roots.xml")));
  EXPECT_TRUE(IsWellFormedXmlFile(CorpusPath("crafted/opml_not_a_feed.xml")));
}

// Every document of the corpus: a feed gives headlines that all open as web pages, and most of
// the corpus is feeds of one of the three dialects.
TEST(FeedCorpusTest, EveryParsedHeadlineOpensAsAWebPage) {
  std::size_t files = 0, feeds = 0, headline_count = 0;
  for (const auto& found : std::filesystem::recursive_directory_iterator(CorpusPath(""))) {
    if (!found.is_regular_file()) continue;
    ++files;
    CFeedChannel channel;
    std::vector<CFeedHeadline> headlines;
    if (!ParseFeedFile(found.path().string(), &channel, &headlines)) continue;
    ++feeds;
    headline_count += headlines.size();
    for (const CFeedHeadline& headline : headlines) {
      EXPECT_TRUE(headline.Link.empty() || IsWebAddress(headline.Link))
          << found.path() << ": " << headline.Link;
    }
  }
  // Without these floors an empty or wholly refused corpus would pass, as the loop would have
  // checked nothing. The division is whole: 301 files need more than 150 feeds, so at least 151.
  // The last line asks for more than one headline per feed on average.
  EXPECT_GT(files, 300u);
  EXPECT_GT(feeds, files / 2);
  EXPECT_GT(headline_count, feeds);
}

}  // namespace
