// The toolbar without a mouse in the real browser: editing in the search field, the arrows from
// the field onto the buttons and back, a drop-down opened from the keyboard, and Escape back to
// the page.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ostrin/installed_toolbar.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

bool StartsWith(const std::optional<std::string>& text, const std::string& prefix) {
  return text && text->rfind(prefix, 0) == 0;
}

TEST(OstrinToolbarKeyboard, FieldButtonsAndMenusWithoutAMouse) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.RoutePrefix("/", [](const testing_support::HttpRequest& request) {
    return testing_support::HttpResponse::Text(
        200, "<html><head><title>Page " + request.path + "</title></head><body>x</body></html>",
        "text/html");
  });
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/start")});
  ASSERT_TRUE(browser.WaitForTitle("Page /start")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();

  // The caret keys edit inside the field: "X" goes between "a" and "bc".
  ASSERT_TRUE(ClickSearchField(browser));
  ASSERT_TRUE(browser.Send("type abc")) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Left")) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Left")) << browser.last_error();
  ASSERT_TRUE(browser.Send("type X")) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Page /search")) << browser.last_error();
  EXPECT_NE(browser.Send("url").value_or("").find("q=aXbc"), std::string::npos);

  // Left at the start of the text moves onto the engine button; Alt+Down opens its menu, and
  // the engine chosen there becomes the engine.
  ASSERT_TRUE(ClickSearchField(browser));
  ASSERT_TRUE(browser.Send("key Home")) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Left")) << browser.last_error();
  EXPECT_TRUE(StartsWith(browser.Send("focus"), "band")) << browser.last_error();
  ASSERT_TRUE(browser.Send("press-key Alt+Down")) << browser.last_error();
  EXPECT_TRUE(browser.Screenshot("toolbar_keyboard_engine_menu"));
  ASSERT_TRUE(browser.Send("menu   Images")) << browser.last_error();
  // The choice reaches the toolbar as a posted command.
  bool switched = false;
  for (int tries = 0; tries < 40 && !switched; ++tries) {
    switched = browser.Send("toolbar-button Images").has_value();
    if (!switched) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(switched) << "the engine button shows the choice";

  // Right moves back into the field; Escape gives the keyboard back to the page.
  ASSERT_TRUE(browser.Send("key Right")) << browser.last_error();
  EXPECT_TRUE(StartsWith(browser.Send("focus"), "band")) << browser.last_error();
  ASSERT_TRUE(browser.Send("key Escape")) << browser.last_error();
  EXPECT_TRUE(StartsWith(browser.Send("focus"), "window")) << browser.Send("focus").value_or("?");
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
