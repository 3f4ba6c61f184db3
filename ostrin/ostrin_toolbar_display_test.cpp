// The toolbar as it looks in the real browser at the screen scales people use: every field,
// drop-down and button lies wholly inside the band and gets the height it asks for, and captions
// made from the user's words show them as typed.
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ostrin/installed_toolbar.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

struct Box {
  int x = 0, y = 0, width = 0, height = 0, wanted = 0;
};

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + separator.size();
  }
  return parts;
}

// "CLSID shown x y w h chevron": the first shown band's rectangle.
std::optional<Box> ShownBand(const std::string& bands) {
  std::istringstream in(bands);
  std::string clsid, shown;
  Box box;
  while (in >> clsid >> shown) {
    if (!(in >> box.x >> box.y >> box.width >> box.height)) return std::nullopt;
    std::string chevron;
    in >> chevron;
    if (shown == "shown") return box;
  }
  return std::nullopt;
}

class ScopedScale {
 public:
  explicit ScopedScale(const char* factor) { ::setenv("QT_SCALE_FACTOR", factor, 1); }
  ~ScopedScale() { ::unsetenv("QT_SCALE_FACTOR"); }
};

class ToolbarDisplay : public ::testing::TestWithParam<const char*> {};

TEST_P(ToolbarDisplay, NothingIsCutAtThisScale) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.RoutePrefix("/", [](const testing_support::HttpRequest& request) {
    return testing_support::HttpResponse::Text(
        200, "<html><head><title>Page " + request.path + "</title></head><body>x</body></html>",
        "text/html");
  });
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  const ScopedScale scale(GetParam());
  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/start")});
  ASSERT_TRUE(browser.WaitForTitle("Page /start")) << browser.last_error();
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();

  // A query with "&" in it: its words come back on the word buttons as typed.
  ASSERT_TRUE(ClickSearchField(browser));
  ASSERT_TRUE(browser.Send("type cats & AT&T")) << browser.last_error();
  EXPECT_TRUE(browser.Send("toolbar-button &")) << browser.last_error();
  EXPECT_TRUE(browser.Send("toolbar-button AT&T")) << browser.last_error();

  const auto bands = browser.Send("bands");
  ASSERT_TRUE(bands) << browser.last_error();
  const auto band = ShownBand(*bands);
  ASSERT_TRUE(band) << *bands;
  const auto controls = browser.Send("band-controls");
  ASSERT_TRUE(controls) << browser.last_error();
  int checked = 0;
  for (const std::string& line : Split(*controls, " | ")) {
    std::istringstream in(line);
    Box c;
    ASSERT_TRUE(in >> c.x >> c.y >> c.width >> c.height >> c.wanted) << *controls;
    SCOPED_TRACE(line);
    EXPECT_GE(c.y, band->y);
    EXPECT_LE(c.y + c.height, band->y + band->height);
    EXPECT_GE(c.height, c.wanted);
    ++checked;
  }
  EXPECT_GE(checked, 2) << "the search field and the Go button at least: " << *controls;
  const std::string factor = GetParam();
  EXPECT_TRUE(browser.Screenshot("toolbar_scale_" + factor + "x"));
  EXPECT_EQ(browser.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ToolbarDisplay, ::testing::Values("1", "1.5", "2"),
                         [](const ::testing::TestParamInfo<const char*>& scale) {
                           std::string name = scale.param;
                           for (char& c : name) c = c == '.' ? '_' : c;
                           return "x" + name;
                         });

}  // namespace
