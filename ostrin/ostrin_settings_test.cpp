// The settings sheet as a person meets it in the real browser with the installed toolbar: opened
// from the logo menu, a changed option is saved with OK and every toolbar window of the browser
// takes it.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "config/options.h"
#include "ostrin/installed_toolbar.h"
#include "platform/registry/registry.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

namespace reg = platform::registry;

std::string Page(const std::string& title, const std::string& body) {
  return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

bool StoredButtonText() {
  return reg::ReadBoolSetting(OptionsKeyPath("Options"), "ShowButtonText",
                              reg::BoolLookup::kUserThenMachine, true);
}

TEST(OstrinSettings, TurningOffButtonTextInTheSheetReachesEveryWindow) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.Route("/first.html", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(
        200, Page("First", "<a id=\"link\" href=\"/second.html\" target=\"_blank\">second</a>"),
        "text/html");
  });
  server.Route("/second.html", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(200, Page("Second", "second"), "text/html");
  });
  ASSERT_TRUE(server.Start());
  const std::string module = LayOutInstallFolder(sandbox);
  ASSERT_EQ(Regsvr({"/s", module}), 0);
  ASSERT_TRUE(MarkSetUpDone());

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/first.html")});
  ASSERT_TRUE(browser.Send("wait-title First 20000", 25000)) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();
  ASSERT_TRUE(browser.Send("toolbar-button Email Page")) << browser.last_error();
  const auto link = browser.ElementCenter("link");
  ASSERT_TRUE(link) << browser.last_error();
  ASSERT_TRUE(browser.Click(link->first, link->second)) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-windows 2 20000", 25000)) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Second", 20000)) << browser.last_error();
  ASSERT_TRUE(browser.Send("toolbar-button Email Page")) << browser.last_error();

  // Logo menu, "Toolbar", "Toolbar settings...": the sheet opens on its first page.
  const auto logo = browser.Send("toolbar-button Trevant");
  ASSERT_TRUE(logo) << browser.last_error();
  ASSERT_TRUE(browser.Send("press " + *logo)) << browser.last_error();
  ASSERT_TRUE(browser.Send("menu Toolbar")) << browser.last_error();
  // The submenu opens a moment after its item is clicked.
  bool picked = false;
  for (int attempt = 0; attempt < 50 && !picked; ++attempt) {
    picked = browser.Send("menu Toolbar settings...").has_value();
    if (!picked) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(picked) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-modal 20000", 25000)) << browser.last_error();
  EXPECT_EQ(browser.Send("modal").value_or(""), "Trevant Toolbar Settings");
  ASSERT_TRUE(browser.Send("modal-click Turn off button text")) << browser.last_error();
  ASSERT_TRUE(browser.Send("modal-click OK")) << browser.last_error();
  EXPECT_EQ(browser.Send("modal").value_or(""), "none");

  // Both windows drop their captions; the logo keeps its own.
  auto captions_gone = [&browser] {
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (!browser.Send("toolbar-button Email Page"))
        return browser.Send("toolbar-button Trevant").has_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  EXPECT_TRUE(captions_gone()) << "second window";
  EXPECT_FALSE(StoredButtonText());
  const auto shot = browser.Screenshot("ostrin_settings_second_window");
  EXPECT_TRUE(shot) << browser.last_error();
  ASSERT_TRUE(browser.Send("close-newest")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-windows 1 20000", 25000)) << browser.last_error();
  EXPECT_TRUE(captions_gone()) << "first window";
  EXPECT_TRUE(browser.Screenshot("ostrin_settings_first_window")) << browser.last_error();
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
