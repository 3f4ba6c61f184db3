/*
 * Checks the index text, the rebuild of the page and the two address tests. The fixture sets up a
 * sandbox folder with the brand's real style sheet and a recording cache lookup; a test adds
 * feeds, saves the list, rebuilds, and then looks at the files written or at the page as a browser
 * parses it. A separate test runs the default sources against a local server that is never to be
 * asked. The address tests need no files and work on plain strings.
 */
#include "feeds/mycontent/my_content_page.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "feeds/content/content_test_support.h"
#include "feeds/content/transform_xml_file.h"
#include "feeds/download/cache_file.h"
#include "feeds/download/file_download_queue.h"
#include "feeds/list/feed_list.h"
#include "feeds/mycontent/my_content_index.h"
#include "platform/browser/fake/fake_browser.h"
#include "platform/browser/fake/fake_web.h"
#include "platform/browser/html_document.h"
#include "platform/browser/html_element.h"
#include "platform/com/object.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace com = platform::com;
namespace fake = platform::browser::fake;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// Spelled out by hand rather than taken from the code under test, so a change to any byte of the
// header, line ends included, shows up here.
constexpr char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<?xml-stylesheet href=\"mycontent.xslt\" type=\"text/xsl\" ?>\r\n"
    "<news>\r\n";

// The cases cover no paths at all, two paths whose order must be kept, and one path with all five
// escaped characters followed by the UTF-8 bytes C3 A9, which must come through unchanged.
TEST(MyContentIndexTest, WritesHeaderOneLinePerPathAndEscapes) {
  struct Case {
    std::vector<std::string> paths;
    std::string lines;
  };
  const Case cases[] = {
      {{}, ""},
      {{"/d/AB12", "/d/CD34"}, "  <feed href=\"/d/AB12\" />\r\n  <feed href=\"/d/CD34\" />\r\n"},
      {{"/d/a&b<c>\"d'e/\xC3\xA9"},
       "  <feed href=\"/d/a&amp;b&lt;c&gt;&quot;d&apos;e/\xC3\xA9\" />\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MyContentIndexXml(c.paths), kHeader + c.lines + "</news>\r\n");
  }
}

// A hostile feed: markup in every text, script and data addresses, an event handler attribute.
constexpr char kHostileFeed[] = R"feed(<?xml version="1.0"?>
<rss version="2.0"><channel>
  <title>&lt;script&gt;alert('title')&lt;/script&gt;Evil</title>
  <link>javascript:alert(1)</link>
  <item><title>&lt;img src=x onerror=alert(2)&gt;</title><link>javascript:alert(3)</link>
    <description>&lt;b onclick="alert(4)"&gt;bold&lt;/b&gt;</description></item>
  <item><title>Data</title><link>data:text/html,&lt;script&gt;alert(5)&lt;/script&gt;</link></item>
  <item><title>Safe &amp; sound</title><link>HTTPS://127.0.0.1/ok?a=1&amp;b="2"</link></item>
  <item><title>Beside the feed</title><link>news/../up.html</link></item>
</channel></rss>)feed";

// The Atom dialect keeps its links in href attributes and its text in summary, so it takes a
// different way through the reading of a feed than the RSS document above.
constexpr char kAtomFeed[] = R"feed(<?xml version="1.0"?>
<feed xmlns="http://www.w3.org/2005/Atom"><title>Atom News</title>
  <link rel="alternate" href="http://127.0.0.1/atom"/>
  <entry><title>Atom headline</title><link href="http://127.0.0.1/atom/1"/>
    <summary>Atom summary</summary></entry>
</feed>)feed";

// In RDF the items stand beside the channel, not inside it as in RSS, and the root element carries
// a prefix.
constexpr char kRdfFeed[] = R"feed(<?xml version="1.0"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/">
  <channel><title>RDF News</title><link>http://127.0.0.1/rdf</link></channel>
  <item><title>RDF headline</title><link>http://127.0.0.1/rdf/1</link></item>
</rdf:RDF>)feed";

// A test calls AddFeed for each feed, then SaveList, then RebuildMyContent(sources_). AddFeed
// alone changes only the cache files and entries_, so without SaveList the rebuild finds no feed
// list.
class RebuildMyContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sources_.data_folder = sandbox_.DataDir() + "/toolbar/";
    WriteFile(sources_.data_folder + kMyContentStyleSheetFileName,
              ReadFile(testing_support::SourceDir() + "/brand/trevant/mycontent.xslt"));
    // Each address asked for is recorded, so a test can prove which feeds the rebuild looked up
    // and in what order. An address that was not added gives "", which leaves the feed out.
    sources_.cache_file = [this](const std::string& url) {
      requested_.push_back(url);
      auto it = cache_.find(url);
      return it == cache_.end() ? std::string() : it->second;
    };
    sources_.transform = &TransformXmlFile;
  }

  void AddFeed(const std::string& url, const std::string& name, bool disabled,
               const std::string& document) {
    CFeedListEntry entry;
    entry.Url = url;
    entry.Name = name;
    entry.Disabled = disabled;
    entries_.push_back(entry);
    // The number is the count of addresses so far: cache0, then cache1. Each address must be added
    // once only, as a repeated one leaves the count unchanged and the next feed would get the same
    // file name.
    const std::string path = sources_.data_folder + "cache" + std::to_string(cache_.size());
    WriteFile(path, document);
    cache_[url] = path;
  }

  // ASSERT macros need a function returning void. OpenPage returns the document, so it uses EXPECT
  // and its caller checks for null.
  void SaveList() {
    auto list = CFeedList::Create(sources_.data_folder + kFeedListFileName);
    ASSERT_TRUE(list.ok());
    (*list)->entries() = entries_;
    ASSERT_TRUE((*list)->Save().ok());
  }

  // The page as a browser parses it.
  com::ComPtr<platform::browser::HtmlDocument> OpenPage(const std::string& html_path) {
    // The fake web is given no pages, as the page is opened from the sandbox by its file address.
    // The browser is held by the fixture and so lives on while the test walks the document.
    browser_ = com::MakeObject<fake::FakeBrowser>(
        fake::FakeBrowser::Options{std::make_shared<fake::FakeWeb>(), {}, {}, {}});
    EXPECT_EQ(browser_->Navigate(MyContentPageAddress(html_path, true), ""), com::S_OK);
    com::ComPtr<platform::browser::HtmlDocument> document;
    EXPECT_EQ(browser_->GetDocument(&document), com::S_OK);
    return document;
  }

  testing_support::Sandbox sandbox_;
  MyContentSources sources_;
  std::vector<CFeedListEntry> entries_;
  std::map<std::string, std::string> cache_;
  std::vector<std::string> requested_;
  com::ComPtr<fake::FakeBrowser> browser_;
};

// The disabled feed stands between the two enabled ones with the same document as the first, so it
// shows that skipping one entry neither ends the loop nor upsets the order.
TEST_F(RebuildMyContentTest, IndexListsEnabledFeedsInOrderAndPageShowsEveryDialect) {
  AddFeed("http://127.0.0.1/atom.xml", "Atom", false, kAtomFeed);
  AddFeed("http://127.0.0.1/off.xml", "Off", true, kAtomFeed);
  AddFeed("http://127.0.0.1/rdf.xml", "RDF", false, kRdfFeed);
  SaveList();

  const std::string html_path = RebuildMyContent(sources_);
  EXPECT_EQ(html_path, sources_.data_folder + "mycontent.html");
  // The disabled feed's address is missing: it is never even passed to cache_file.
  EXPECT_EQ(requested_,
            (std::vector<std::string>{"http://127.0.0.1/atom.xml", "http://127.0.0.1/rdf.xml"}));
  EXPECT_EQ(
      ReadFile(sources_.data_folder + "mycontent.xml"),
      MyContentIndexXml({cache_["http://127.0.0.1/atom.xml"], cache_["http://127.0.0.1/rdf.xml"]}));

  const std::string html = ReadFile(html_path);
  // The last four strings are the element ids that cPropertiesHtmlDoc looks for; without them in
  // the page its buttons would send no commands.
  for (const char* text :
       {"Atom News", "Atom headline", "Atom summary", "RDF News", "RDF headline",
        "http://127.0.0.1/atom/1", "http://127.0.0.1/rdf/1", "ZeltToolbar_AddContent",
        "ZeltToolbar_ManageMyContent", "ZeltToolbar_TickerSettings", "ZeltToolbar_TurnTickerOn"}) {
    EXPECT_NE(html.find(text), std::string::npos) << text;
  }
  // Document order of the headlines follows the list order, Atom before RDF.
  EXPECT_LT(html.find("Atom headline"), html.find("RDF headline"));
}

// The page is checked twice: as parsed elements, which shows what a browser would act on, and as
// raw text, which shows that the markup was kept as escaped text rather than dropped.
TEST_F(RebuildMyContentTest, HostileFeedTextStaysTextAndOnlyWebAddressesBecomeLinks) {
  AddFeed("http://127.0.0.1/evil.xml", "Evil", false, kHostileFeed);
  SaveList();
  const std::string html_path = RebuildMyContent(sources_);
  auto document = OpenPage(html_path);
  ASSERT_TRUE(document);

  std::vector<com::ComPtr<platform::browser::HtmlElement>> all;
  ASSERT_EQ(document->GetAll(&all), com::S_OK);
  int scripts = 0;
  int images = 0;
  std::vector<std::string> links;
  for (const auto& element : all) {
    std::string tag;
    ASSERT_EQ(element->GetTagName(&tag), com::S_OK);
    scripts += tag == "SCRIPT";
    images += tag == "IMG";
    std::string value;
    if (tag == "A" && element->GetAttribute("href", &value) == com::S_OK) links.push_back(value);
    for (const char* handler : {"onclick", "onerror"}) {
      // Anything but S_OK counts as the attribute being absent, and this holds for every element
      // of the page, not just those made from the feed.
      EXPECT_NE(element->GetAttribute(handler, &value), com::S_OK) << tag << " " << handler;
    }
  }
  EXPECT_EQ(scripts, 1);  // the page's own
  EXPECT_EQ(images, 0);
  // Read against the feed's own address, http://127.0.0.1/evil.xml.
  EXPECT_EQ(links, (std::vector<std::string>{"https://127.0.0.1/ok?a=1&b=%222%22",
                                             "http://127.0.0.1/up.html"}));

  const std::string html = ReadFile(html_path);
  EXPECT_NE(html.find("&lt;script&gt;alert('title')&lt;/script&gt;Evil"), std::string::npos);
  EXPECT_NE(html.find("&lt;img src=x onerror=alert(2)&gt;"), std::string::npos);
  EXPECT_EQ(html.find("javascript:"), std::string::npos);
  EXPECT_EQ(html.find("data:text"), std::string::npos);
}

TEST_F(RebuildMyContentTest, ListThatDoesNotLoadGivesAnIndexWithoutFeeds) {
  // The elements are left open, so loading fails and EnabledCachedFeeds returns before it asks for
  // a cache file. The transform still runs on the empty index and gives the page its text for no
  // content.
  WriteFile(sources_.data_folder + kFeedListFileName, "<FeedList><Entry>");
  RebuildMyContent(sources_);
  EXPECT_EQ(ReadFile(sources_.data_folder + "mycontent.xml"), MyContentIndexXml({}));
  EXPECT_TRUE(requested_.empty());
  EXPECT_NE(ReadFile(sources_.data_folder + "mycontent.html").find("There is no content yet"),
            std::string::npos);
}

// The index is written before the transform starts, so it is new even though the page stays old.
// No feed list is saved here, which is why that index has no feeds.
TEST_F(RebuildMyContentTest, BrokenStyleSheetKeepsThePreviousPage) {
  WriteFile(sources_.data_folder + "mycontent.html", "previous page");
  WriteFile(sources_.data_folder + kMyContentStyleSheetFileName, "<xsl:stylesheet");
  EXPECT_EQ(RebuildMyContent(sources_), sources_.data_folder + "mycontent.html");
  EXPECT_EQ(ReadFile(sources_.data_folder + "mycontent.html"), "previous page");
  EXPECT_EQ(ReadFile(sources_.data_folder + "mycontent.xml"), MyContentIndexXml({}));
}

// The window's rebuild never waits on a feed server: a feed that has no cache file yet is on a
// server that never answers, yet the page is there at once with the stand-in, the server was not
// asked and the address waits in the download queue, once however often the page is rebuilt.
TEST(DefaultMyContentSourcesTest, MissingFeedIsStoodInForAndQueuedOnceWithoutAFetch) {
  TrevantSandbox sandbox;
  testing_support::HttpServer server;
  ASSERT_TRUE(server.Start());
  // A rebuild that fetched would hang on the server until it stops; stopping it after a while
  // turns that into a failure instead of a stuck test.
  std::mutex mutex;
  std::condition_variable done_signal;
  bool done = false;
  std::thread rescue([&] {
    std::unique_lock lock(mutex);
    // wait_for answers false only when ten seconds have passed with done still false. It looks at
    // done before waiting too, so a rebuild that ends before this thread gets going is not missed.
    if (!done_signal.wait_for(lock, std::chrono::seconds(10), [&] { return done; })) {
      server.Stop();
    }
  });
  const std::string url = server.Url("/hang");
  WriteFile(sandbox.Path(kFeedListFileName), FeedListXml({{url, "Silent"}}));
  const MyContentSources sources = DefaultMyContentSources();
  // Makes sure the default sources point into the sandbox before anything is written.
  ASSERT_EQ(sources.data_folder, sandbox.folder());

  const std::string html_path = RebuildMyContent(sources);
  (void)RebuildMyContent(sources);
  {
    // done is set under the mutex, so the change cannot fall between the rescue thread's look at
    // done and its wait, where the notification would be lost.
    std::lock_guard lock(mutex);
    done = true;
  }
  done_signal.notify_all();
  // The thread uses the server, the mutex and done by reference, so it has to end before they go
  // out of scope.
  rescue.join();

  EXPECT_TRUE(server.Requests().empty());
  const std::string cache = CacheFileForUrl(url, FetchIfMissing::kNo, FeedCheck::kNone);
  EXPECT_EQ(ReadFile(cache), ReadFile(sandbox.Path(kFeedNotAvailableFileName)));
  EXPECT_EQ(ReadFile(sandbox.Path(kMyContentIndexFileName)), MyContentIndexXml({cache}));
  EXPECT_NE(ReadFile(html_path).find("This feed is not available right now"), std::string::npos);
  auto queue = OpenUserDownloadQueue();
  ASSERT_NE(queue, nullptr);
  CFileDownloadBatchList queued;
  ASSERT_EQ(queue->ReadAll(queued), QueueStatus::kOk);
  // One batch with one entry, although the page was rebuilt twice.
  ASSERT_EQ(queued.size(), 1u);
  ASSERT_EQ(queued[0].Entries.size(), 1u);
  EXPECT_EQ(queued[0].Entries[0].Url, url);
  EXPECT_EQ(queued[0].Entries[0].Filename, cache);
  EXPECT_TRUE(queued[0].Entries[0].RequireValidXmlFeed);
}

TEST(MyContentAddressTest, PageAddressCarriesThePathAndTheDescriptionSwitch) {
  EXPECT_EQ(MyContentPageAddress("/home/u/data/mycontent.html", true),
            "file:///home/u/data/mycontent.html");
  EXPECT_EQ(MyContentPageAddress("/home/u/data/mycontent.html", false),
            "file:///home/u/data/mycontent.html?hidedescr=true");
  // '#' is 0x23 and '?' is 0x3F. Left as they are, they would end the path early and the rest
  // would be read as a fragment or query; the slashes stay so that the folders remain.
  EXPECT_EQ(MyContentPageAddress("/a b/#x?/mycontent.html", true),
            "file:///a%20b/%23x%3F/mycontent.html");
}

TEST(MyContentAddressTest, ShowingTestAndOwnPageTest) {
  const std::string own = "/home/u/data/mycontent.html";
  struct Case {
    const char* address;
    bool showing;
    bool own_page;
  };
  // The two columns differ where the loose test is content with a match somewhere in the text:
  // another folder, a longer file name, or a web address that carries the file address in its
  // query. The lone % at the end is a broken escape, so PercentDecoded gives nullopt and the page
  // is not ours.
  const Case cases[] = {
      {"file:///home/u/data/mycontent.html", true, true},
      {"file:///home/u/data/mycontent.html?hidedescr=true", true, true},
      {"file:///home/u/data/mycontent.html#top", true, true},
      {"file:///elsewhere/mycontent.html", true, false},
      {"file:///home/u/data/mycontent.html.evil", true, false},
      {"http://127.0.0.1/mycontent.html", false, false},
      {"http://127.0.0.1/?file:///home/u/data/mycontent.html", true, false},
      {"file:///home/u/data/MyContent.html", false, false},
      {"file:///home/u/%64ata/mycontent.html", true, true},  // escaped or not, the same path
      {"file:///home/u/data/mycontent.html%", true, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsMyContentShowing(c.address), c.showing) << c.address;
    EXPECT_EQ(IsOwnMyContentPage(c.address, own), c.own_page) << c.address;
  }
  // With no page path, even an address with an empty path is refused.
  EXPECT_FALSE(IsOwnMyContentPage("file://", ""));
  // A folder with a space and a non-ASCII letter: the address made for it and the one the engine
  // reports (decoded) are both the page.
  const std::string spaced = "/home/u/user data/M\xC3\xBCller/mycontent.html";
  // The three forms are fully encoded, fully decoded and mixed, and all decode to the same bytes.
  for (const std::string& address :
       {MyContentPageAddress(spaced, false), "file://" + spaced + "?hidedescr=true",
        std::string("file:///home/u/user%20data/M\xC3\xBCller/mycontent.html")}) {
    EXPECT_TRUE(IsOwnMyContentPage(address, spaced)) << address;
  }
  // Letters are compared as bytes: u is not the pair C3 BC, so a similar folder name does not
  // pass.
  EXPECT_FALSE(IsOwnMyContentPage("file:///home/u/user%20data/Muller/mycontent.html", spaced));
}

}  // namespace
