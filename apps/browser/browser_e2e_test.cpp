// The browser as a person uses it: started offscreen in a sandbox, pages from the fixture
// server, input through the automation socket as real Qt input events.
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "apps/browser/testdata/test_band_ids.h"
#include "platform/com/guid.h"
#include "platform/com/testdata/truncated_module.h"
#include "platform/registry/registry.h"
#include "testing/child_process.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;
using testing_support::BrowserSession;

constexpr char kPage[] = R"html(<html><head><title>Band page</title></head><body>
<p style="margin-left:100px"><span id="words" style="font-size:24px">hello world</span></p>
<button id="popup" onclick="window.open('/other.html')">Open a window</button>
<a id="link" href="/other.html">a link</a>
</body></html>)html";

constexpr char kOther[] = "<html><head><title>Other page</title></head><body>other</body></html>";

// Shows the selection it was handed in its title.
constexpr char kEntryPage[] = R"html(<html><head><script>
var p = new URLSearchParams(location.search);
document.title = 'entry:' + p.get('selection') + ':' + p.get('link');
</script></head><body>entry</body></html>)html";

class BrowserEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Route("/page.html", [](const auto&) {
      return testing_support::HttpResponse::Text(200, kPage, "text/html");
    });
    server_.Route("/other.html", [](const auto&) {
      return testing_support::HttpResponse::Text(200, kOther, "text/html");
    });
    server_.Route("/entry.html", [](const auto&) {
      return testing_support::HttpResponse::Text(200, kEntryPage, "text/html");
    });
    server_.Route("/search", [](const testing_support::HttpRequest& request) {
      return testing_support::HttpResponse::Text(
          200, "<html><head><title>results " + request.QueryValue("q") + "</title></head></html>",
          "text/html");
    });
    ASSERT_TRUE(server_.Start());
  }

  std::string Url(const std::string& path) const { return server_.Url(path); }

  BrowserSession::Options Start(const std::string& address) const {
    return BrowserSession::Options{OSTRIN_BROWSER_PROGRAM, address};
  }

  static int Regsvr(std::vector<std::string> args) {
    args.push_back(OSTRIN_TEST_BAND_MODULE);
    return testing_support::ChildProcess::StartProgram(OSTRIN_REGSVR_PROGRAM, args).Wait(30000);
  }

  std::string BandLog() const {
    std::ifstream in(sandbox_.DataDir() + "/" + test_band::kLogFolder + "/" + test_band::kLogName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Waits until the band's log holds `line` (the band writes as events arrive).
  bool BandLogged(const std::string& line, int timeout_ms = 10000) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
      if (BandLog().find(line) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  static std::pair<int, int> Center(BrowserSession& browser, const std::string& command) {
    const auto reply = browser.Send(command);
    EXPECT_TRUE(reply) << command << ": " << browser.last_error();
    std::istringstream in(reply.value_or(""));
    std::pair<int, int> point{-1, -1};
    in >> point.first >> point.second;
    return point;
  }

  // The page's context-menu entry "Word Search", offered on selections and links.
  void AddMenuEntry() const {
    auto entry =
        Key::Create(Hive::kCurrentUser,
                    "Software\\Microsoft\\Internet Explorer\\MenuExt\\Word Search", Access::kAll);
    ASSERT_TRUE(entry.ok());
    ASSERT_TRUE(entry->WriteString("", Url("/entry.html")).ok());
    ASSERT_TRUE(entry->WriteDword("Contexts", 0x30).ok());
  }

  // Picks an item of the context menu once it is open (the engine opens it asynchronously).
  static bool PickMenuItem(BrowserSession& browser, const std::string& item) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (browser.Send("menu " + item)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  testing_support::Sandbox sandbox_;
  testing_support::HttpServer server_;
};

// One line of "bands": "{CLSID} shown x y width height chevron|-".
struct BandLine {
  std::string clsid, state, chevron;
  int x = 0, y = 0, width = 0, height = 0;
};

BandLine ParseBand(const std::string& line) {
  BandLine band;
  std::istringstream in(line);
  in >> band.clsid >> band.state >> band.x >> band.y >> band.width >> band.height >> band.chevron;
  return band;
}

TEST_F(BrowserEndToEnd, RegisteredBandIsHostedAndRemovedAgain) {
  ASSERT_EQ(Regsvr({"/s"}), 0);
  const std::string clsid = platform::com::FormatGuid(test_band::kTestBandClsid);
  {
    BrowserSession browser(Start(Url("/page.html")));
    ASSERT_TRUE(browser.WaitForTitle("Band page")) << browser.last_error();

    // The band got its site, with the window's browser, and hears the page's events; the
    // module's helper object got the browser itself as its site.
    EXPECT_TRUE(BandLogged("attached browser=yes"));
    EXPECT_TRUE(BandLogged("helper attached"));
    EXPECT_TRUE(BandLogged("document-complete " + Url("/page.html")));

    // Laid out above the page across the window: it is the only band of its row.
    const auto bands = browser.Send("bands");
    ASSERT_TRUE(bands) << browser.last_error();
    BandLine band = ParseBand(*bands);
    EXPECT_EQ(band.clsid, clsid);
    EXPECT_EQ(band.state, "shown");
    EXPECT_GT(band.y, 0);  // below the navigation bar
    EXPECT_EQ(band.height, test_band::kHeight);
    EXPECT_GT(band.width, test_band::kActualWidth);
    EXPECT_EQ(band.chevron, "-");
    const int row_width = band.width;

    // Tabbing from the address bar into the band activates it: it puts the focus on its field.
    const auto address = Center(browser, "widget AddressBar");
    ASSERT_TRUE(browser.Click(address.first, address.second));
    ASSERT_TRUE(browser.Send("key Tab"));
    EXPECT_EQ(browser.Send("focus").value_or(""), "band TestBandField");
    ASSERT_TRUE(browser.Click(address.first, address.second));
    EXPECT_EQ(browser.Send("focus").value_or(""), "window AddressBar");

    // Focus: clicking the band's field gives it the focus, and the band reports it.
    const auto field = Center(browser, "widget TestBandField");
    ASSERT_TRUE(browser.Click(field.first, field.second)) << browser.last_error();
    EXPECT_EQ(browser.Send("focus").value_or(""), "band TestBandField");
    EXPECT_TRUE(BandLogged("focus in"));

    // Keys: F2 is the band's own accelerator; other keys reach the field as usual.
    ASSERT_TRUE(browser.Send("key F2")) << browser.last_error();
    EXPECT_TRUE(BandLogged("key F2"));
    ASSERT_TRUE(browser.Send("type abc")) << browser.last_error();

    // The band keeps its accelerators while it has the focus, even one that is also the
    // browser's (Ctrl+F, the find bar); what it leaves is the browser's: F6 goes round from the
    // band to the page, the address bar and back into the band.
    ASSERT_TRUE(browser.Send("key Ctrl+F")) << browser.last_error();
    EXPECT_TRUE(BandLogged("key Ctrl+F"));
    EXPECT_EQ(browser.Send("focus").value_or(""), "band TestBandField");
    ASSERT_TRUE(browser.Send("key F6")) << browser.last_error();
    const std::string page_focus = browser.Send("focus").value_or("");
    EXPECT_EQ(page_focus.rfind("window ", 0), 0u) << page_focus;
    EXPECT_NE(page_focus, "window AddressBar");
    // In the page Ctrl+F is the browser's: the find bar opens with its field focused.
    ASSERT_TRUE(browser.Send("key Ctrl+F")) << browser.last_error();
    EXPECT_EQ(browser.Send("focus").value_or(""), "window FindField");
    ASSERT_TRUE(browser.Send("key Escape")) << browser.last_error();
    EXPECT_EQ(browser.Send("focus").value_or(""), page_focus);
    ASSERT_TRUE(browser.Send("key F6")) << browser.last_error();
    EXPECT_EQ(browser.Send("focus").value_or(""), "window AddressBar");
    ASSERT_TRUE(browser.Send("key F6")) << browser.last_error();
    EXPECT_EQ(browser.Send("focus").value_or(""), "band TestBandField");

    // Size changes: each press of the band's button widens it; once it is wider than its row,
    // the chevron shows.
    const auto grow = Center(browser, "widget TestBandButton");
    int presses = 0;
    while (test_band::kActualWidth + presses * test_band::kGrowBy <= row_width) {
      ASSERT_TRUE(browser.Click(grow.first, grow.second));
      ++presses;
    }
    EXPECT_TRUE(BandLogged("grow " +
                           std::to_string(test_band::kActualWidth + presses * test_band::kGrowBy)));
    ASSERT_TRUE(browser.Send("wait-title Band 100"));  // lets the queued relayout run
    band = ParseBand(browser.Send("bands").value_or(""));
    EXPECT_EQ(band.chevron, "chevron");
    EXPECT_TRUE(browser.Screenshot("browser_test_band"));

    // The helper object hides and shows the band through the browser.
    ASSERT_TRUE(browser.Click(address.first, address.second));
    ASSERT_TRUE(browser.Send("key Ctrl+A"));
    ASSERT_TRUE(browser.Send("type " + Url("/page.html?hide-band")));
    ASSERT_TRUE(browser.Send("key Return"));
    EXPECT_TRUE(BandLogged("helper hides band ok"));
    EXPECT_EQ(ParseBand(browser.Send("bands").value_or("")).state, "hidden");
    ASSERT_TRUE(browser.Click(address.first, address.second));
    ASSERT_TRUE(browser.Send("key Ctrl+A"));
    ASSERT_TRUE(browser.Send("type " + Url("/page.html?show-band")));
    ASSERT_TRUE(browser.Send("key Return"));
    EXPECT_TRUE(BandLogged("helper shows band ok"));
    EXPECT_EQ(ParseBand(browser.Send("bands").value_or("")).state, "shown");
    ASSERT_TRUE(browser.WaitForTitle("Band page"));

    // A popup the page opens on a click is refused by the band: no second window.
    const auto popup = browser.ElementCenter("popup");
    ASSERT_TRUE(popup) << browser.last_error();
    ASSERT_TRUE(browser.Click(popup->first, popup->second));
    EXPECT_TRUE(BandLogged("refused-window " + Url("/other.html")));
    EXPECT_FALSE(browser.Send("wait-windows 2 1000"));
    EXPECT_EQ(browser.Send("windows").value_or("").substr(0, 2), "1 ");

    // The browser quitting (here at the helper object's call) closes its window, the last one,
    // so the process ends; the band hears OnQuit, then loses its site.
    ASSERT_TRUE(browser.Click(address.first, address.second));
    ASSERT_TRUE(browser.Send("key Ctrl+A"));
    ASSERT_TRUE(browser.Send("type " + Url("/page.html?quit-browser")));
    ASSERT_TRUE(browser.Send("key Return"));
    EXPECT_EQ(browser.WaitForExit(20000), 0);
    const std::string log = BandLog();
    const auto quit = log.find("quit");
    const auto detached = log.find("detached");
    ASSERT_NE(quit, std::string::npos) << log;
    ASSERT_NE(detached, std::string::npos) << log;
    EXPECT_LT(quit, detached);
    EXPECT_NE(log.find("helper detached"), std::string::npos) << log;
  }

  ASSERT_EQ(Regsvr({"/u", "/s"}), 0);
  BrowserSession browser(Start(Url("/page.html")));
  ASSERT_TRUE(browser.WaitForTitle("Band page")) << browser.last_error();
  EXPECT_EQ(browser.Send("bands").value_or("?"), "");
  EXPECT_EQ(browser.Quit(), 0);
  // Neither the band nor the helper object was loaded again.
  const std::string log = BandLog();
  EXPECT_EQ(log.find("helper attached"), log.rfind("helper attached"));
  EXPECT_EQ(log.find("attached browser="), log.rfind("attached browser="));
}

TEST_F(BrowserEndToEnd, ContextMenuEntryOnALinkOpensItsPageWithTheLink) {
  AddMenuEntry();
  BrowserSession browser(Start(Url("/page.html")));
  ASSERT_TRUE(browser.WaitForTitle("Band page")) << browser.last_error();
  const auto link = browser.ElementCenter("link");
  ASSERT_TRUE(link) << browser.last_error();
  ASSERT_TRUE(
      browser.Send("rclick " + std::to_string(link->first) + " " + std::to_string(link->second)));
  ASSERT_TRUE(PickMenuItem(browser, "Word Search")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-windows 2 10000")) << browser.last_error();
  EXPECT_TRUE(browser.WaitForTitle("entry::" + Url("/other.html")))
      << browser.Send("title").value_or("");
  EXPECT_TRUE(browser.Screenshot("browser_context_entry_link"));
  EXPECT_EQ(browser.Quit(), 0);
}

TEST_F(BrowserEndToEnd, ContextMenuEntryOnASelectionOpensItsPageWithTheText) {
  AddMenuEntry();
  BrowserSession browser(Start(Url("/page.html")));
  ASSERT_TRUE(browser.WaitForTitle("Band page")) << browser.last_error();
  const auto words = browser.ElementCenter("words");
  ASSERT_TRUE(words) << browser.last_error();
  // Dragging across the words selects them; the right click opens the page's menu on them.
  const int y = words->second;
  ASSERT_TRUE(browser.Send("drag " + std::to_string(words->first - 90) + " " + std::to_string(y) +
                           " " + std::to_string(words->first + 90) + " " + std::to_string(y)));
  ASSERT_TRUE(browser.Send("rclick " + std::to_string(words->first) + " " + std::to_string(y)));
  ASSERT_TRUE(PickMenuItem(browser, "Word Search")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-windows 2 10000")) << browser.last_error();
  EXPECT_TRUE(browser.WaitForTitle("entry:hello world")) << browser.Send("title").value_or("");
  EXPECT_TRUE(browser.Screenshot("browser_context_entry_selection"));
  EXPECT_EQ(browser.Quit(), 0);
}

TEST_F(BrowserEndToEnd, StartPageSearchFromTheAddressBarAndWindowsThatPagesOpen) {
  // A band whose module is missing is skipped; the browser works without it.
  auto toolbar = Key::Create(Hive::kLocalMachine, "Software\\Microsoft\\Internet Explorer\\Toolbar",
                             Access::kAll);
  ASSERT_TRUE(toolbar.ok());
  const std::string missing = "{7ECC6138-0000-46FB-9D23-FD1E894DD851}";
  ASSERT_TRUE(toolbar->WriteString(missing, "Missing").ok());
  auto cls =
      Key::Create(Hive::kClassesRoot, "CLSID\\" + missing + "\\InprocServer32", Access::kAll);
  ASSERT_TRUE(cls->WriteString("", sandbox_.Path("no-such-module.so")).ok());
  // So is one whose module file was cut short: loading it must not take the browser down.
  const std::string cut = "{7ECC6138-0001-46FB-9D23-FD1E894DD851}";
  ASSERT_TRUE(toolbar->WriteString(cut, "Cut short").ok());
  const std::string module = OSTRIN_TEST_BAND_MODULE;
  const std::size_t cut_at = com_test::LoadedEnd(testing_support::ReadFile(module)) / 2;
  ASSERT_TRUE(
      Key::Create(Hive::kClassesRoot, "CLSID\\" + cut + "\\InprocServer32", Access::kAll)
          ->WriteString("", com_test::TruncatedCopy(module, cut_at, sandbox_.Path("cut.so")))
          .ok());
  auto main =
      Key::Create(Hive::kCurrentUser, "Software\\Microsoft\\Internet Explorer\\Main", Access::kAll);
  ASSERT_TRUE(main->WriteString("Start Page", Url("/page.html")).ok());
  auto search = Key::Create(Hive::kCurrentUser, "Software\\Microsoft\\Internet Explorer\\SearchURL",
                            Access::kAll);
  ASSERT_TRUE(search->WriteString("", Url("/search?q=%s")).ok());

  BrowserSession browser(Start(""));
  ASSERT_TRUE(browser.WaitForTitle("Band page")) << browser.last_error();
  EXPECT_EQ(browser.Send("bands").value_or("?"), "");

  // The status bar follows the browser's status text: the address of the link under the pointer.
  const auto link = browser.ElementCenter("link");
  ASSERT_TRUE(link) << browser.last_error();
  ASSERT_TRUE(
      browser.Send("move " + std::to_string(link->first) + " " + std::to_string(link->second)));
  EXPECT_TRUE(browser.Send("wait-status " + Url("/other.html") + " 5000"))
      << browser.Send("status").value_or("");

  // A window the page opens is a window of this browser.
  const auto popup = browser.ElementCenter("popup");
  ASSERT_TRUE(popup) << browser.last_error();
  ASSERT_TRUE(browser.Click(popup->first, popup->second));
  ASSERT_TRUE(browser.Send("wait-windows 2 10000")) << browser.last_error();
  EXPECT_TRUE(browser.WaitForTitle("Other page"));

  // Text that is not an address is searched for.
  const auto address = Center(browser, "widget AddressBar");
  ASSERT_TRUE(browser.Click(address.first, address.second));
  ASSERT_TRUE(browser.Send("key Ctrl+A"));
  ASSERT_TRUE(browser.Send("type red apples"));
  ASSERT_TRUE(browser.Send("key Return"));
  EXPECT_TRUE(browser.WaitForTitle("results red+apples")) << browser.Send("url").value_or("");
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
