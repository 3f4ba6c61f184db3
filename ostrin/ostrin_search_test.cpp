// A search as a person makes it in the real browser: a query typed into the toolbar's field, its
// words on the word buttons, find-next in the result page, and the fields following a search page
// whose address was typed into the browser.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "config/options.h"
#include "ostrin/installed_toolbar.h"
#include "platform/registry/registry.h"
#include "testing/child_process.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;
using namespace std::chrono_literals;

// Word buttons change when the page's navigation completes, which may trail its title a little.
bool WaitForButton(testing_support::BrowserSession& browser, const std::string& text,
                   bool present) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (browser.Send("toolbar-button " + text).has_value() == present) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

TEST(OstrinSearch, TypedQueryOpensResultsAndTypedSearchAddressFillsTheFields) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.RoutePrefix("/", [](const testing_support::HttpRequest& request) {
    return testing_support::HttpResponse::Text(200,
                                               "<html><head><title>Result " + request.path + "?" +
                                                   request.query +
                                                   "</title></head><body>no match</body></html>",
                                               "text/html");
  });
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/start")});
  ASSERT_TRUE(browser.WaitForTitle("Result /start")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();

  ASSERT_TRUE(ClickSearchField(browser));
  ASSERT_TRUE(browser.Send("type glass frogs")) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-url /search?q=glass+frogs 15000", 20000)) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Result /search?q=glass+frogs")) << browser.last_error();
  EXPECT_TRUE(WaitForButton(browser, "glass", true));
  EXPECT_TRUE(WaitForButton(browser, "frogs", true));

  // The result page does not hold the word: find-next says it has finished.
  const auto frogs = browser.Send("toolbar-button frogs");
  ASSERT_TRUE(frogs) << browser.last_error();
  ASSERT_TRUE(browser.Send("click " + *frogs)) << browser.last_error();
  EXPECT_TRUE(browser.Send("wait-status Finished searching the web page 10000", 15000))
      << browser.last_error();

  // A search page opened from the address bar: smart matching puts its query in the field, and
  // the word buttons follow it.
  const auto address = browser.Send("widget AddressBar");
  ASSERT_TRUE(address) << browser.last_error();
  ASSERT_TRUE(browser.Send("click " + *address)) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Ctrl+A")) << browser.last_error();
  ASSERT_TRUE(browser.Send("type " + server.Url("/search?q=tree+snails"))) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Result /search?q=tree+snails")) << browser.last_error();
  EXPECT_TRUE(WaitForButton(browser, "tree", true));
  EXPECT_TRUE(WaitForButton(browser, "snails", true));
  EXPECT_TRUE(WaitForButton(browser, "glass", false));
  EXPECT_TRUE(browser.Screenshot("ostrin_search_smart_match"));
  EXPECT_EQ(browser.Quit(), 0);
}

// A query in other scripts than the Latin alphabet's ASCII goes to the engine as typed: the
// result page gets the words back, decoded, and shows them in its title.
TEST(OstrinSearch, InternationalQueryTypedIntoTheFieldReachesTheResultPage) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.RoutePrefix("/", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(
        200,
        "<html><head><meta charset=\"utf-8\"><script>"
        "var q = new URLSearchParams(location.search).get('q');"
        "document.title = q === null ? 'Start' : 'Result ' + q;"
        "</script></head><body>results</body></html>",
        "text/html; charset=utf-8");
  });
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/start")});
  ASSERT_TRUE(browser.WaitForTitle("Start")) << browser.last_error();
  ASSERT_TRUE(ClickSearchField(browser));
  const std::string query = "Müller café 東京";
  ASSERT_TRUE(browser.Send("type " + query)) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();
  EXPECT_TRUE(browser.WaitForTitle("Result " + query)) << browser.Send("url").value_or("");
  EXPECT_TRUE(WaitForButton(browser, "Müller", true));
  EXPECT_TRUE(browser.Screenshot("ostrin_search_international"));
  EXPECT_EQ(browser.Quit(), 0);
}

// The page tells what the highlighter did to it: its title counts the painted stretches.
constexpr const char* kWordsPage =
    "<html><head><title>words</title><script>"
    "setInterval(function () {"
    "  var painted = 0;"
    "  document.querySelectorAll('span').forEach(function (span) {"
    "    var colour = span.style.backgroundColor;"
    "    if (colour && colour !== 'transparent') painted++;"
    "  });"
    "  document.title = 'painted ' + painted;"
    "}, 50);"
    "</script></head><body><p>tree snails climb the tree</p><p>more snails</p></body></html>";

TEST(OstrinSearch, HighlightButtonPaintsAndClearsTheWordsAndWordButtonsWalkThem) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.RoutePrefix("/", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(200, kWordsPage, "text/html");
  });
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  // A search address: smart matching gives the fields the query and the words their buttons.
  testing_support::BrowserSession browser(
      {OSTRIN_BROWSER_PROGRAM, server.Url("/search?q=tree+snails")});
  ASSERT_TRUE(browser.WaitForTitle("painted 0")) << browser.last_error();
  ASSERT_TRUE(WaitForButton(browser, "snails", true));

  const auto highlight = browser.Send("toolbar-button Highlight");
  ASSERT_TRUE(highlight) << browser.last_error();
  ASSERT_TRUE(browser.Send("click " + *highlight)) << browser.last_error();
  EXPECT_TRUE(browser.WaitForTitle("painted 4")) << browser.last_error();
  EXPECT_TRUE(browser.Screenshot("ostrin_search_highlighted"));
  ASSERT_TRUE(browser.Send("click " + *highlight)) << browser.last_error();
  EXPECT_TRUE(browser.WaitForTitle("painted 0")) << browser.last_error();

  // Two occurrences of the word, one press each; the third press finds no more.
  const auto snails = browser.Send("toolbar-button snails");
  ASSERT_TRUE(snails) << browser.last_error();
  for (int press = 0; press < 2; ++press) {
    ASSERT_TRUE(browser.Send("click " + *snails)) << browser.last_error();
    EXPECT_EQ(browser.Send("status").value_or("?"), "") << "press " << press;
  }
  ASSERT_TRUE(browser.Send("click " + *snails)) << browser.last_error();
  EXPECT_TRUE(browser.Send("wait-status Finished searching the web page 10000", 15000))
      << browser.last_error();
  EXPECT_EQ(browser.Quit(), 0);
}

// Every window of the process keeps one history: a window opened after a search offers it.
TEST(OstrinSearch, ASecondWindowOffersTheHistoryOfTheFirst) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.RoutePrefix("/", [](const testing_support::HttpRequest& request) {
    return testing_support::HttpResponse::Text(
        200,
        "<html><head><title>Page " + request.path +
            "</title></head><body><a id=\"other\" href=\"/other\" target=\"_blank\">other "
            "window</a></body></html>",
        "text/html");
  });
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/start")});
  ASSERT_TRUE(browser.WaitForTitle("Page /start")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();
  ASSERT_TRUE(ClickSearchField(browser));
  ASSERT_TRUE(browser.Send("type glass frogs")) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Page /search")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();

  const auto link = browser.ElementCenter("other");
  ASSERT_TRUE(link) << browser.last_error();
  ASSERT_TRUE(browser.Click(link->first, link->second)) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-windows 2 20000", 25000)) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Page /other")) << browser.last_error();
  // Commands now go to the new window.
  const auto history = browser.Send("combo-items SearchField13000");
  ASSERT_TRUE(history) << browser.last_error();
  EXPECT_NE(history->find("glass frogs"), std::string::npos) << *history;
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
