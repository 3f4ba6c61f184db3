// Windows that pages open get the place and size the page asked for, within the screen.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

using testing_support::BrowserSession;
using testing_support::HttpResponse;

// The first button asks for a popup that should fit as it is, the second for one that starts
// before the screen's edges and is larger than the screen.
constexpr char kOpener[] = R"html(<html><head><title>Opener</title></head><body>
<button id="small" style="width:200px;height:50px"
  onclick="window.open('/popup.html','_blank','left=50,top=60,width=400,height=300')">small</button>
<button id="huge" style="width:200px;height:50px"
  onclick="window.open('/popup.html','_blank','left=-300,top=-200,width=5000,height=4000')">
  huge</button>
</body></html>)html";

// The fields stand in the order in which the "geometry" reply lists its numbers.
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0, page_width = 0, page_height = 0;
  int screen_x = 0, screen_y = 0, screen_width = 0, screen_height = 0;
};

// An empty reply, which the callers substitute for a failed command, leaves every field at 0.
Geometry Parse(const std::string& reply) {
  Geometry g;
  std::istringstream in(reply);
  in >> g.x >> g.y >> g.width >> g.height >> g.page_width >> g.page_height >> g.screen_x >>
      g.screen_y >> g.screen_width >> g.screen_height;
  return g;
}

TEST(WindowGeometryEndToEnd, PopupsGetTheSizeAndPlaceAskedForWithinTheScreen) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.Route("/opener.html",
               [](const auto&) { return HttpResponse::Text(200, kOpener, "text/html"); });
  server.Route("/popup.html", [](const auto&) {
    return HttpResponse::Text(200, "<html><head><title>Popup</title></head></html>", "text/html");
  });
  ASSERT_TRUE(server.Start());
  BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/opener.html")});
  ASSERT_TRUE(browser.WaitForTitle("Opener")) << browser.last_error();
  // Taken before a popup opens, because the same command later reads the popup.
  const Geometry opener = Parse(browser.Send("geometry").value_or(""));
  const auto small = browser.ElementCenter("small");
  const auto huge = browser.ElementCenter("huge");
  ASSERT_TRUE(small && huge) << browser.last_error();

  // The page area gets the size, the window the place.
  ASSERT_TRUE(browser.Click(small->first, small->second)) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-windows 2 10000")) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Popup")) << browser.last_error();
  Geometry popup = Parse(browser.Send("geometry").value_or(""));
  // The page gets exactly 400 by 300; the window around it is larger by its bars.
  EXPECT_EQ(popup.page_width, 400);
  EXPECT_EQ(popup.page_height, 300);
  EXPECT_EQ(popup.x, 50);
  EXPECT_EQ(popup.y, 60);
  // Shows that the popup did not simply take over the opener's width.
  EXPECT_LT(popup.width, opener.width);
  // Back to one window, so that waiting for two below means the second popup and not this one.
  ASSERT_TRUE(browser.Send("close-newest")) << browser.last_error();

  // Larger than the screen and before its edges: as large as the screen, on it.
  ASSERT_TRUE(browser.Click(huge->first, huge->second)) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-windows 2 10000")) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Popup")) << browser.last_error();
  popup = Parse(browser.Send("geometry").value_or(""));
  // Without this check a failed reply, all zeros, would pass the four comparisons below.
  ASSERT_GT(popup.screen_width, 0) << "the window is on no screen";
  // The request for -300, -200 is moved to the screen's top left corner, and 5000 by 4000 plus the
  // bars is cut to the available area.
  EXPECT_EQ(popup.x, popup.screen_x);
  EXPECT_EQ(popup.y, popup.screen_y);
  EXPECT_EQ(popup.width, popup.screen_width);
  EXPECT_EQ(popup.height, popup.screen_height);
  EXPECT_TRUE(browser.Screenshot("browser_popup_within_screen"));
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
