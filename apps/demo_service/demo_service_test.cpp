// The built demo-brand-service program, run as a child process on a free port and asked through
// the net service, as the toolbar will ask it.

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "apps/demo_service/feed_documents.h"
#include "apps/demo_service/query_text.h"
#include "platform/net/fetch.h"
#include "platform/xml/document.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"
#include "update/installer_run.h"
#include "update/update_document.h"

namespace demo_service {
namespace {

using testing_support::ChildProcess;

// argv: NAME OUTPUT_FILE PROGRAM ARGS... — runs PROGRAM with its standard output in OUTPUT_FILE,
// in this process, so that the ChildProcess handle is the program's own.
OSTRIN_TEST_CHILD(RunWithOutputInFile) {
  // The program and its output file are both required. Reopening stdout sends it to the file, and
  // the program started below inherits it. Exit code 3 means the arguments or the file were at
  // fault.
  if (argc < 3 || std::freopen(argv[1], "w", stdout) == nullptr) return 3;
  // The program sees its own path as its first argument, hence argv + 2. execv returns only when
  // it fails, so exit code 4 means the program could not be started.
  execv(argv[2], argv + 2);
  return 4;
}

// A file that cannot be opened reads as empty text. WaitForAddress relies on this, because the
// child may not have created its output file yet.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return std::move(content).str();
}

// The service process; its destructor kills it.
class RunningService {
 public:
  // Port 0 lets several services run side by side, each on a port of its own. Extra arguments go
  // last and must come in pairs of name and value, as the program reads them.
  RunningService(const testing_support::Sandbox& sandbox, std::vector<std::string> extra_args) {
    std::vector<std::string> args = {sandbox.Path("service.out"),
                                     DEMO_BRAND_SERVICE_PATH,
                                     "--port",
                                     "0",
                                     "--log",
                                     LogPath(sandbox),
                                     "--brand-dir",
                                     BrandDir()};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    child_ = std::make_unique<ChildProcess>(ChildProcess::Start("RunWithOutputInFile", args));
    // The child has to be started first, because the wait gives up as soon as the child is not
    // running.
    base_url_ = WaitForAddress(sandbox.Path("service.out"));
  }

  // The brand files come from the source tree, so the tests check the files themselves and not
  // copies made for testing.
  static std::string BrandDir() { return testing_support::SourceDir() + "/brand/trevant"; }
  static std::string LogPath(const testing_support::Sandbox& sandbox) {
    return sandbox.Path("pings.log");
  }

  // "http://127.0.0.1:<port>/", or empty when the program printed no address in time.
  const std::string& base_url() const { return base_url_; }

  // The path comes without a leading slash, because the base address ends with one. Only a failed
  // fetch counts as a failure here; a 404 is a normal response, which some tests expect. After a
  // failed fetch the caller gets an empty response, so its own checks fail as well instead of the
  // test crashing.
  platform::net::FetchResponse Get(const std::string& path_and_query) const {
    platform::net::FetchOptions options;
    options.connect_timeout_ms = 5000;
    options.total_timeout_ms = 5000;
    auto response = platform::net::Fetch(base_url_ + path_and_query, options);
    EXPECT_TRUE(response.ok()) << path_and_query << ": error " << response.code();
    return response.ok() ? response.value() : platform::net::FetchResponse{};
  }

 private:
  // Polls the output file every 20 ms for up to 10 seconds, and stops early if the child exits.
  std::string WaitForAddress(const std::string& output) {
    const std::string prefix = "listening on ";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && child_->Running()) {
      std::string text = ReadWhole(output);
      std::size_t end = text.find('\n');
      // The line must be complete: without the newline, a half-written address with a shortened
      // port could be taken for the whole.
      if (end != std::string::npos && text.starts_with(prefix)) {
        // The prefix is 13 characters long, so the address starts at index 13 and runs up to the
        // newline, which is left out.
        return text.substr(prefix.size(), end - prefix.size());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }

  std::unique_ptr<ChildProcess> child_;
  std::string base_url_;
};

// Each test gets a fresh service process and sandbox, so offers, announcements and pings of one
// test do not reach the next.
class DemoServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ = std::make_unique<RunningService>(sandbox_, std::vector<std::string>{});
    ASSERT_TRUE(service_->base_url().starts_with("http://127.0.0.1:")) << service_->base_url();
  }

  // Null means only that no document could be created. Text that does not parse adds a failure to
  // the test, but the document is still returned.
  std::unique_ptr<platform::xml::Document> LoadXml(const std::string& text) {
    auto document = platform::xml::Document::Create();
    EXPECT_TRUE(document.ok());
    if (!document.ok()) return nullptr;
    EXPECT_TRUE((*document)->LoadBytes(text)) << text.substr(0, 200);
    return std::move(document).value();
  }

  // Declared before the service so that it is destroyed after it: the process is killed before the
  // sandbox that holds its output and log goes away.
  testing_support::Sandbox sandbox_;
  std::unique_ptr<RunningService> service_;
};

// The search goes on behind the inserted text, so a replacement may contain what it replaces: with
// % replaced by %25, %3C becomes %253C and the new percent sign is not found again. The text to
// replace must not be empty, since empty text is found at every position and the loop would not
// end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// The names of an element's attributes, read off its start tag.
std::vector<std::string> AttributeNames(const platform::xml::Node& element) {
  std::string xml = element.Xml();
  std::string tag = xml.substr(0, xml.find('>'));
  std::vector<std::string> names;
  // Each equals sign followed by a quotation mark ends a name, and the last white space before it
  // starts the name. In a tag holding id="a" searchurl="b" the two finds give id and searchurl.
  for (std::size_t eq = tag.find("=\""); eq != std::string::npos; eq = tag.find("=\"", eq + 2)) {
    std::size_t start = tag.find_last_of(" \n\t", eq) + 1;
    names.push_back(tag.substr(start, eq - start));
  }
  return names;
}

// Sample values for every placeholder the brand files put in addresses; longer names first so
// that "%s" does not eat the start of "%size" or "%state".
std::string WithSampleValues(std::string address, const std::string& base_url) {
  // The pairs are applied from top to bottom. The first swaps the port written in the brand files
  // for the one this service got. Some values contain escapes such as %7B or %2C themselves; no
  // later placeholder begins like that, so they are left alone.
  const std::pair<std::string, std::string> samples[] = {
      {"http://127.0.0.1:8631/", base_url},
      {"%TOOLBAR_SEARCH_FIELD%", "river+boats"},
      {"%TOOLBAR_ID%", "%7B5E3A%7D"},
      {"%TOOLBAR_ZIPCODE%", "10001"},
      {"%TOOLBAR_ZODIAC_SIGN%", "leo"},
      {"%VERSION%", "1.0.0.1"},
      {"%LASTUPDATE%", "2026010100"},
      {"%PAGEURL%", "http%3A%2F%2Fexample.org%2F"},
      {"%PAGETITLE%", "A+page"},
      {"%size", "large"},
      {"%state", "CA"},
      {"%region", "europe"},
      {"%name", "Smith%2C+Anna"},
      {"%q", "river+boats"},
      {"%s", "river+boats"},
  };
  for (const auto& [placeholder, value] : samples) address = Replaced(address, placeholder, value);
  return address;
}

// True when a "%" is not the start of an escaped byte: a placeholder the samples do not cover.
bool HasUnfilledPlaceholder(const std::string& address) {
  // %7B passes because two hexadecimal digits follow, %zip is reported because z is not one, and a
  // percent sign among the last two characters is reported because two digits cannot follow it.
  // The casts are needed because isxdigit must not be given a negative value.
  for (std::size_t at = address.find('%'); at != std::string::npos;
       at = address.find('%', at + 1)) {
    if (at + 2 >= address.size() || !std::isxdigit(static_cast<unsigned char>(address[at + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(address[at + 2]))) {
      return true;
    }
  }
  return false;
}

// Walks every element of the three files, fills the placeholders in each attribute whose name ends
// in url, and asks the running service for the result. An address added to a brand file is
// therefore covered without a change here, unless it uses a placeholder that WithSampleValues does
// not know.
TEST_F(DemoServiceTest, EveryAddressOfTheBrandFilesAnswers) {
  int addresses = 0;
  for (const char* file : {"settings.xml", "mainmenu.xml", "searchengines.xml"}) {
    auto document = platform::xml::Document::Create();
    ASSERT_TRUE(document.ok());
    ASSERT_TRUE((*document)->Load(RunningService::BrandDir() + "/" + file)) << file;
    for (const platform::xml::Node& element : (*document)->GetElementsByTagName("*")) {
      for (const std::string& name : AttributeNames(element)) {
        if (!name.ends_with("url")) continue;
        std::string configured = element.GetAttribute(name).value_or("");
        std::string address = WithSampleValues(configured, service_->base_url());
        // This has to stop the test, because the request below cuts off the base address by its
        // length, which makes sense only if the address starts with it.
        ASSERT_TRUE(address.starts_with(service_->base_url())) << file << " " << configured;
        EXPECT_FALSE(HasUnfilledPlaceholder(address)) << address;
        EXPECT_EQ(service_->Get(address.substr(service_->base_url().size())).status, 200)
            << file << " " << name << "=" << configured;
        ++addresses;
      }
    }
  }
  // The three files hold well over twenty addresses; far fewer means the walk missed them.
  EXPECT_GT(addresses, 20);
}

// The query decodes to a script element followed by the word river, so one request shows both that
// markup is escaped and that the plain word arrives.
TEST_F(DemoServiceTest, SearchPagesShowTheQueryEscaped) {
  const std::string query = "%3Cscript%3Ealert(1)%3C%2Fscript%3E+river";
  const std::string escaped = "&lt;script&gt;alert(1)&lt;/script&gt; river";
  const std::string paths[] = {
      "search?q=" + query + "&tid=x",
      "search?q=" + query + "&from=addressbar",
      "search/images?q=" + query + "&size=large",
      "search/news?q=" + query + "&region=europe",
      "search/people?last=" + query + "&state=CA",
      "search/answers?q=" + query,
      // The path form is encoded twice.
      "results/" + Replaced(query, "%", "%25"),
  };
  for (const std::string& path : paths) {
    auto page = service_->Get(path);
    EXPECT_EQ(page.status, 200) << path;
    // The title must begin with the escaped query, and the line after this one looks for it in the
    // page body too, so both places are checked for each kind of search.
    EXPECT_NE(page.body.find("<title>" + escaped), std::string::npos) << path;
    EXPECT_NE(page.body.find("<b id=\"query\">" + escaped + "</b>"), std::string::npos) << path;
    EXPECT_EQ(page.body.find("<script>"), std::string::npos) << path;
    int river = 0;
    for (std::size_t at = page.body.find("river"); at != std::string::npos;
         at = page.body.find("river", at + 1)) {
      ++river;
    }
    // Title and heading show the word only once each, so a page that merely repeated the query
    // there would stay far below ten; the results have to contain it as well.
    EXPECT_GE(river, 10) << path;
  }
}

TEST_F(DemoServiceTest, LogPingsAreListedAndWrittenToTheLogFile) {
  // Asking for the list must not itself be recorded as a ping, so the list of a new service holds
  // no ping path.
  EXPECT_EQ(service_->Get("log").body.find("/log/"), std::string::npos);
  EXPECT_EQ(service_->Get("log/install?tid=%7BAB%7D&version=1.0.0.1").status, 200);
  EXPECT_EQ(service_->Get("log/uninstall?tid=%7BAB%7D&version=1.0.0.1").status, 200);

  auto list = service_->Get("log");
  EXPECT_EQ(list.status, 200);
  EXPECT_TRUE(list.content_type.starts_with("text/plain")) << list.content_type;
  // The newline at the end of the pattern means that the query must end its line, with nothing
  // added behind it, and the %7B means that it is listed undecoded.
  std::size_t install = list.body.find("/log/install?tid=%7BAB%7D&version=1.0.0.1\n");
  std::size_t uninstall = list.body.find("/log/uninstall?tid=%7BAB%7D&version=1.0.0.1\n");
  ASSERT_NE(install, std::string::npos) << list.body;
  // The uninstall ping was sent second, so a greater position shows that the newest entry stands
  // last.
  EXPECT_GT(uninstall, install);
  // The file is read while the service is still running, so a ping must have reached it by the
  // time its request is answered, not only at shutdown.
  std::string file = ReadWhole(RunningService::LogPath(sandbox_));
  EXPECT_NE(file.find("/log/install?tid=%7BAB%7D&version=1.0.0.1\n"), std::string::npos) << file;
  EXPECT_NE(file.find("/log/uninstall?"), std::string::npos) << file;
}

TEST_F(DemoServiceTest, FeedsParseAndCarryTheirContentTypes) {
  struct Case {
    const char* path;
    const char* content_type;
    const char* root;
    const char* item;
  } cases[] = {
      {"feeds/world.rss", "application/rss+xml", "rss", "item"},
      {"feeds/technology.rss", "application/rss+xml", "rss", "item"},
      {"feeds/sports.atom", "application/atom+xml", "feed", "entry"},
      {"feeds/science.rdf", "application/rdf+xml", "rdf:RDF", "item"},
  };
  // One fetch of the feeds page serves all cases: each feed must be announced there with its own
  // content type and its full address, including the port of this run.
  std::string discovery = service_->Get("feeds").body;
  for (const Case& c : cases) {
    auto feed = service_->Get(c.path);
    EXPECT_EQ(feed.status, 200) << c.path;
    // Only the start is compared, so a charset after the type is allowed.
    EXPECT_TRUE(feed.content_type.starts_with(c.content_type)) << c.path << feed.content_type;
    auto document = LoadXml(feed.body);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->DocumentElement().Name(), c.root) << c.path;
    EXPECT_EQ(document->GetElementsByTagName(c.item).size(), 5u) << c.path;
    std::string link =
        "<link rel=\"alternate\" type=\"" + std::string(c.content_type) + "\" title=\"";
    EXPECT_NE(discovery.find(link), std::string::npos) << c.content_type;
    EXPECT_NE(discovery.find("href=\"" + service_->base_url() + c.path + "\""), std::string::npos)
        << c.path;
  }
}

// The full form is checked first, because a missing description in the short form proves something
// only if the marker appears otherwise. The last check makes sure that the short form still has
// its headlines and is not just empty.
TEST_F(DemoServiceTest, MyContentLeavesOutDescriptionsWhenAsked) {
  const std::string description = "<div class=\"descr\">";
  std::string full = service_->Get("mycontent").body;
  std::string short_form = service_->Get("mycontent?hidedescr=true").body;
  EXPECT_NE(full.find(description), std::string::npos);
  EXPECT_EQ(short_form.find(description), std::string::npos);
  EXPECT_NE(short_form.find("/news/world/"), std::string::npos);
}

// Needs no service process: FeedDocument is called directly with a chosen time, so a minute can
// pass without waiting for it.
TEST(FeedDocumentTest, NewestItemChangesEveryMinute) {
  using std::chrono::minutes;
  // A whole number of minutes since the clock's epoch, so 59 seconds later is still the same
  // minute and 60 seconds later is the next. The item numbers below are these minutes: 29000000
  // now, 29000001 a minute on.
  const std::chrono::system_clock::time_point noon(minutes(29'000'000));
  for (const FeedInfo& feed : Feeds()) {
    std::string now = FeedDocument(feed, noon, "http://127.0.0.1:1/");
    std::string later = FeedDocument(feed, noon + minutes(1), "http://127.0.0.1:1/");
    std::string same = FeedDocument(feed, noon + std::chrono::seconds(59), "http://127.0.0.1:1/");
    EXPECT_EQ(now, same) << feed.path;
    EXPECT_NE(now, later) << feed.path;
    // The item a minute old is still there, one place down.
    std::string newest_link = "http://127.0.0.1:1/news/" + std::string(feed.topic) + "/29000000";
    EXPECT_NE(later.find(newest_link), std::string::npos) << feed.path;
    EXPECT_NE(later.find("/29000001"), std::string::npos) << feed.path;
  }
}

TEST_F(DemoServiceTest, UpdateDocumentOffersAndAnnouncesOnlyWhenSwitched) {
  // Asks as a toolbar would, where last is the stamp of the batch of files it has already applied.
  auto check = [&](const std::string& last) {
    return LoadXml(service_->Get("update.xml?version=1.0.0.1&last=" + last).body);
  };
  auto quiet = check("2026010100");
  ASSERT_NE(quiet, nullptr);
  // The update element is present even when nothing is offered; its empty version is what says so.
  ASSERT_EQ(quiet->GetElementsByTagName("update").size(), 1u);
  EXPECT_EQ(quiet->GetElementsByTagName("update")[0].GetAttribute("version"), "");
  EXPECT_TRUE(quiet->DocumentElement().SelectNodes("toolbar-config-update/config-file").empty());

  EXPECT_EQ(service_->Get("admin/offer?version=2.0.0.0&hotfix=true").status, 200);
  EXPECT_EQ(service_->Get("admin/config?lastupdated=2026020100").status, 200);
  // The toolbar's 2026010100 is lower than the announced 2026020100, so this check has to list the
  // files.
  auto offer = check("2026010100");
  ASSERT_NE(offer, nullptr);
  platform::xml::Node update = offer->GetElementsByTagName("update")[0];
  EXPECT_EQ(update.GetAttribute("version"), "2.0.0.0");
  EXPECT_EQ(update.GetAttribute("hotfix"), "true");
  for (const char* page : {"installurl", "moreinfourl"}) {
    std::string address = update.GetAttribute(page).value_or("");
    ASSERT_TRUE(address.starts_with(service_->base_url())) << address;
    EXPECT_EQ(service_->Get(address.substr(service_->base_url().size())).status, 200) << page;
  }
  auto files = offer->DocumentElement().SelectNodes("toolbar-config-update/config-file");
  // One entry for each of the three brand files the service reads at start.
  ASSERT_EQ(files.size(), 3u);
  for (const platform::xml::Node& file : files) {
    std::string name = file.SelectSingleNode("filename").Text();
    std::string address = file.SelectSingleNode("downloadurl").Text();
    auto served = service_->Get(address.substr(service_->base_url().size()));
    // Compares what is served with the file on disk byte by byte, for each name the document
    // gives.
    EXPECT_EQ(served.body, ReadWhole(RunningService::BrandDir() + "/" + name)) << name;
  }
  // A toolbar that already applied this batch is not sent it again.
  auto applied = check("2026020100");
  ASSERT_NE(applied, nullptr);
  EXPECT_TRUE(applied->DocumentElement().SelectNodes("toolbar-config-update/config-file").empty());

  // The hotfix word goes out as given: the toolbar takes only "true" for a required update.
  EXPECT_EQ(service_->Get("admin/offer?version=2.0.0.1&hotfix=TRUE").status, 200);
  auto capitals = check("1");
  ASSERT_NE(capitals, nullptr);
  EXPECT_EQ(capitals->GetElementsByTagName("update")[0].GetAttribute("hotfix"), "TRUE");

  // The version decodes to a 2 followed by a quotation mark and a bracket, which would end the
  // attribute it is written into; it has to be refused, as does the lone quotation mark as hotfix
  // word in the next request.
  EXPECT_EQ(service_->Get("admin/offer?version=2%22%3E").status, 400);
  EXPECT_EQ(service_->Get("admin/offer?version=2&hotfix=%22").status, 400);
  EXPECT_EQ(service_->Get("admin/config?lastupdated=soon").status, 400);
  EXPECT_EQ(service_->Get("admin/reset").status, 200);
  // The stamp 1 is lower than the one announced above, so an announcement that had survived the
  // reset would show up here. The service was started without an offer, so the start-up state is
  // an empty version.
  auto reset = check("1");
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->GetElementsByTagName("update")[0].GetAttribute("version"), "");
  EXPECT_TRUE(reset->DocumentElement().SelectNodes("toolbar-config-update/config-file").empty());
}

// The offered installer is the very program its digest names, so the toolbar starts it; once
// another version is offered, the old document's digest no longer matches what is served.
TEST_F(DemoServiceTest, OfferedInstallerPassesTheToolbarsCheckUntilTheOfferChanges) {
  EXPECT_EQ(service_->Get("admin/offer?version=2.0.0.0&hotfix=true").status, 200);
  auto document = LoadXml(service_->Get("update.xml?version=1.0.0.1&last=1").body);
  ASSERT_NE(document, nullptr);
  // Reads the document with the toolbar's own reader, so the test also shows that both sides agree
  // on its form.
  auto read = ReadUpdateDocument(*document);
  ASSERT_TRUE(read && read->offer);
  UpdateOffer offer = *read->offer;
  // The reader is given only the parsed document, so the address it came from is filled in by
  // hand.
  offer.document_url = service_->base_url() + "update.xml";
  EXPECT_TRUE(IsSha256Text(offer.installsha256)) << offer.installsha256;
  EXPECT_EQ(FetchAndStartInstaller(offer), InstallerOutcome::kStarted);

  EXPECT_EQ(service_->Get("admin/offer?version=2.0.0.1").status, 200);
  EXPECT_EQ(FetchAndStartInstaller(offer), InstallerOutcome::kDigestMismatch);
}

TEST_F(DemoServiceTest, OfferFromTheCommandLine) {
  // A second service runs beside the fixture's own and needs its own sandbox, because both write
  // files of the same names. Declared first, the sandbox outlives the process.
  testing_support::Sandbox other;
  RunningService offering(other, {"--offer-update", "3.1.0.0"});
  auto document = LoadXml(offering.Get("update.xml?version=1.0.0.1&last=1").body);
  ASSERT_NE(document, nullptr);
  platform::xml::Node update = document->GetElementsByTagName("update")[0];
  EXPECT_EQ(update.GetAttribute("version"), "3.1.0.0");
  // No hotfix word can be given on the command line; the service starts with false.
  EXPECT_EQ(update.GetAttribute("hotfix"), "false");
}

TEST_F(DemoServiceTest, PagesEchoTheirInputEscaped) {
  // The expected text includes the element around the value where the page has one, so the input
  // must appear escaped and also in its proper place.
  struct Case {
    std::string path;
    std::string shown;
  } cases[] = {
      {"search/people?last=Smith&state=%22%3E%3Cb%3E", "<b id=\"option\">&quot;&gt;&lt;b&gt;</b>"},
      {"weather?zip=%3Cb%3E12", "&lt;b&gt;12: "},
      {"weather/forecast?zip=%3Cb%3E12", "<span id=\"zip\">&lt;b&gt;12</span>"},
      {"horoscope/today?sign=%3Cb%3E", "<span id=\"sign\">&lt;b&gt;</span>"},
      {"email?url=http%3A%2F%2Fx%2F%3Fa%3D1%26b%3D2&title=%3Cb%3E",
       "<b id=\"title\">&lt;b&gt;</b>"},
      {"email?url=http%3A%2F%2Fx%2F%3Fa%3D1%26b%3D2",
       "<span id=\"url\">http://x/?a=1&amp;b=2</span>"},
      {"update/moreinfo?version=%3Cb%3E", "<span id=\"version\">&lt;b&gt;</span>"},
      {"popups/target?from=%3Cb%3E", "<b id=\"from\">&lt;b&gt;</b>"},
  };
  for (const Case& c : cases) {
    auto page = service_->Get(c.path);
    EXPECT_EQ(page.status, 200) << c.path;
    EXPECT_NE(page.body.find(c.shown), std::string::npos) << c.path << "\n" << page.body;
    // The bold elements in the expected texts carry an id, so a bold tag without one would be
    // input that got through unescaped.
    EXPECT_EQ(page.body.find("<b>"), std::string::npos) << c.path;
  }
}

TEST_F(DemoServiceTest, PopupPageOpensWindowsInEachWay) {
  std::string page = service_->Get("popups").body;
  // The page is only searched as text and no script runs. The search minds case, so the two
  // spellings of the javascript scheme stand for two separate links.
  for (const char* opener : {"openPopup('load')", "setTimeout(", "target=\"_blank\"",
                             "<span id=\"span\">", "openPopup('first'); openPopup('second')",
                             "href=\"javascript:", "href=\"JavaScript:", "src=\"/popups/frame\""}) {
    EXPECT_NE(page.find(opener), std::string::npos) << opener;
  }
  EXPECT_NE(service_->Get("popups/frame").body.find("window.open("), std::string::npos);
}

TEST_F(DemoServiceTest, HoroscopeDocumentFitsTheBrandStyleSheet) {
  // The button's page comes from the brand's style sheet applied to the horoscope document; a
  // sign that is not one (markup, bytes that are not UTF-8) must still give a document.
  auto style_sheet = platform::xml::Document::Create();
  ASSERT_TRUE(style_sheet.ok());
  ASSERT_TRUE((*style_sheet)->Load(RunningService::BrandDir() + "/horoscope.xslt"));
  // A known sign is kept as the attribute and gives its own text. The others, a script tag, two
  // bytes that cannot occur in UTF-8 and an empty value, must all give an empty attribute and the
  // page that asks for a birthday.
  struct Case {
    const char* sign;
    const char* attribute;
    const char* page_text;
  } cases[] = {
      {"leo", "leo", "<b>leo</b>: Someone notices"},
      {"%3Cscript%3E", "", "Add your birthday"},
      {"%FF%FE", "", "Add your birthday"},
      {"", "", "Add your birthday"},
  };
  for (const Case& c : cases) {
    auto document = LoadXml(service_->Get(std::string("horoscope?sign=") + c.sign).body);
    ASSERT_NE(document, nullptr) << c.sign;
    EXPECT_EQ(document->DocumentElement().GetAttribute("sign"), c.attribute) << c.sign;
    // Runs the style sheet as well, since a document can parse and still not have the shape the
    // style sheet expects.
    auto page = document->Transform(**style_sheet);
    ASSERT_TRUE(page.ok()) << c.sign;
    EXPECT_NE(page->find(c.page_text), std::string::npos) << *page;
  }
}

// The paths come close to real ones: a news topic that does not exist, an item that is not a
// number, a file that is not among the three brand files, an unknown admin word. Each must reach
// the final 404, with some text in its body.
TEST_F(DemoServiceTest, OtherAddressesAreNotFound) {
  // The fixture server's own test routes are not part of the brand's service.
  for (const char* path : {"nothing", "echo", "hang", "status/200", "brand/../settings.xml",
                           "brand/logo.bmp", "news/world/soon", "news/nowhere/1", "admin/other"}) {
    auto answer = service_->Get(path);
    EXPECT_EQ(answer.status, 404) << path;
    EXPECT_FALSE(answer.body.empty()) << path;
  }
}

TEST(QueryTextTest, DecodesAndEscapes) {
  // Broken escapes stay as they are: a lone percent sign, one with a single digit, and one
  // followed by letters that are not hexadecimal. In a%2Bb the plus sign that comes out of the
  // escape must not be turned into a space afterwards.
  const std::pair<const char*, const char*> decoded[] = {
      {"river+boats", "river boats"},
      {"%3Cb%3E", "<b>"},
      {"%e2%82%AC", "\xe2\x82\xac"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz1", "%zz1"},
      {"a%2Bb", "a+b"},
  };
  for (const auto& [in, out] : decoded) EXPECT_EQ(DecodeQueryComponent(in), out) << in;
  // The ampersand of an entity must not be escaped again: a bracket becomes one entity, while the
  // ampersand in the input becomes its own.
  EXPECT_EQ(EscapeHtml("<a href=\"x\">'&'</a>"),
            "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
  // Runs of spaces, tabs and white space at either end separate words but give no empty ones.
  EXPECT_EQ(QueryWords("  river  boats\tfar "),
            (std::vector<std::string>{"river", "boats", "far"}));
}

}  // namespace
}  // namespace demo_service
