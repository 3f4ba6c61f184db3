// The toolbar's own pages of the Trevant brand (the ticker, My Content, the horoscope button's page
// and the page for a service that is not running) drawn by the real engine under a light and
// under a dark desktop palette: each follows the palette, and a brand page without a dark style
// (the weather button's offline page) looks the same under both.
//
// The engine takes the colour scheme once per process, so each palette renders in a child
// process of its own, which saves the screenshots that this test then reads.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPalette>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "feeds/content/transform_xml_file.h"
#include "feeds/mycontent/my_content_index.h"
#include "platform/browser/webengine/colour_scheme.h"
#include "platform/browser/webengine/local_pages_profile.h"
#include "platform/browser/webengine/testing/engine_application.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace {

namespace fs = std::filesystem;

struct Page {
  const char* file;
  const char* query;
  int width, height;
  // A point where nothing but the page's background is drawn.
  int background_x, background_y;
  bool has_dark_style;
};

// The ticker and the button pages at a button's size, the full pages at a small window's.
constexpr Page kPages[] = {
    {"ticker.htm", "stop=true", 250, 22, 125, 21, true},
    {"horoscope.htm", "", 150, 22, 145, 20, true},
    {"mycontent.html", "", 600, 300, 5, 295, true},
    {"servicedown.htm", "url=http://127.0.0.1:8631/weather", 600, 300, 5, 295, true},
    {"weather_offline.htm", "", 250, 22, 245, 20, false},
};

std::string ScreenshotPath(const std::string& folder, const Page& page, const std::string& scheme) {
  return folder + "/trevant_" + fs::path(page.file).stem().string() + "_" + scheme + ".png";
}

using platform::browser::webengine::testing::SpinUntil;

QPalette DarkPalette() {
  QPalette dark;
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    dark.setColor(group, QPalette::Window, QColor(40, 40, 40));
    dark.setColor(group, QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(group, QPalette::Base, QColor(28, 28, 28));
    dark.setColor(group, QPalette::Text, QColor(230, 230, 230));
    dark.setColor(group, QPalette::Button, QColor(50, 50, 50));
    dark.setColor(group, QPalette::ButtonText, QColor(230, 230, 230));
  }
  return dark;
}

// argv: the name, "light" or "dark", the folder of the pages, the folder for the screenshots.
// Renders every page in the toolbar's local pages profile as the browser would start it under
// that palette.
OSTRIN_TEST_CHILD(RenderTrevantPages) {
  if (argc != 4) return 2;
  const std::string scheme = argv[1];
  const std::string folder = argv[2];
  const std::string screenshots = argv[3];
  const auto application =
      platform::browser::webengine::testing::StartEngineApplication("brand_trevant_pages_test");
  if (scheme == "dark") QApplication::setPalette(DarkPalette());
  platform::browser::webengine::FollowPaletteColourScheme();
  if (platform::browser::webengine::PaletteIsDark() != (scheme == "dark")) return 3;
  platform::browser::webengine::SetLocalPagesPolicy({{folder}, {}});
  for (const Page& page : kPages) {
    QWebEngineView view;
    view.setPage(new QWebEnginePage(platform::browser::webengine::LocalPagesProfile(), &view));
    view.resize(page.width, page.height);
    view.show();
    bool finished = false;
    bool loaded = false;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool ok) {
      finished = true;
      loaded = ok;
    });
    QUrl address = QUrl::fromLocalFile(QString::fromStdString(folder + "/" + page.file));
    if (*page.query != '\0') address.setQuery(QString::fromUtf8(page.query));
    view.load(address);
    if (!SpinUntil([&] { return finished; }, 15000) || !loaded) return 4;
    // The first frame is drawn a little after the load ends.
    SpinUntil([] { return false; }, 300);
    if (!view.grab().save(QString::fromStdString(ScreenshotPath(screenshots, page, scheme)))) {
      return 5;
    }
  }
  return 0;
}

int Brightness(QColor c) {
  return (c.red() + c.green() + c.blue()) / 3;
}

// The brightness of the pixel that stands out most from the background: the text.
int InkBrightness(const QImage& image, QColor background) {
  int ink = Brightness(background);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int b = Brightness(image.pixelColor(x, y));
      if (std::abs(b - Brightness(background)) > std::abs(ink - Brightness(background))) ink = b;
    }
  }
  return ink;
}

TEST(TrevantPagesTest, FollowTheDesktopPaletteLightOrDark) {
  testing_support::Sandbox sandbox;
  const std::string folder = sandbox.Path("pages");
  fs::create_directories(folder);
  const std::string brand = testing_support::SourceDir() + "/brand/trevant/";
  for (const char* file : {"ticker.xslt", "mycontent.xslt", "horoscope.xslt", "servicedown.htm",
                           "feednotavailable.xml", "weather_offline.htm"}) {
    fs::copy_file(brand + file, folder + "/" + file);
  }
  // The pages as the toolbar makes them: the ticker and My Content from the brand's stand-in feed.
  const std::string feed = folder + "/feednotavailable.xml";
  ASSERT_TRUE(TransformXmlFile(feed, folder + "/ticker.htm", folder + "/ticker.xslt"));
  testing_support::WriteFile(folder + "/mycontent.xml", MyContentIndexXml({feed}));
  ASSERT_TRUE(TransformXmlFile(folder + "/mycontent.xml", folder + "/mycontent.html",
                               folder + "/mycontent.xslt"));
  testing_support::WriteFile(folder + "/h.xml",
                             "<horoscope sign=\"aries\"><today>Be bold.</today></horoscope>");
  ASSERT_TRUE(
      TransformXmlFile(folder + "/h.xml", folder + "/horoscope.htm", folder + "/horoscope.xslt"));

  const char* set = std::getenv("OSTRIN_ARTIFACTS_DIR");
  ASSERT_NE(set, nullptr);
  const std::string screenshots = set;
  fs::create_directories(screenshots);
  for (const char* scheme : {"light", "dark"}) {
    auto child =
        testing_support::ChildProcess::Start("RenderTrevantPages", {scheme, folder, screenshots});
    ASSERT_EQ(child.Wait(90000), 0) << scheme;
  }

  for (const Page& page : kPages) {
    SCOPED_TRACE(page.file);
    const QImage light(QString::fromStdString(ScreenshotPath(screenshots, page, "light")));
    const QImage dark(QString::fromStdString(ScreenshotPath(screenshots, page, "dark")));
    ASSERT_EQ(light.size(), QSize(page.width, page.height));
    ASSERT_EQ(dark.size(), QSize(page.width, page.height));
    const QColor light_background = light.pixelColor(page.background_x, page.background_y);
    const QColor dark_background = dark.pixelColor(page.background_x, page.background_y);
    EXPECT_GT(Brightness(light_background), 200);
    EXPECT_LT(InkBrightness(light, light_background), 100) << "dark text on the light page";
    if (page.has_dark_style) {
      EXPECT_LT(Brightness(dark_background), 60);
      EXPECT_GT(InkBrightness(dark, dark_background), 170) << "light text on the dark page";
    } else {
      EXPECT_EQ(dark_background, light_background) << "a page without a dark style keeps its look";
      EXPECT_LT(InkBrightness(dark, dark_background), 100);
    }
  }
}

}  // namespace
