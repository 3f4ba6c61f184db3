#include "apps/browser/band_site.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "apps/browser/band_container.h"
#include "apps/browser/window_handle.h"
#include "platform/browser/band/command_target.h"
#include "platform/browser/band/service_provider.h"
#include "platform/ui/window.h"

namespace ostrin_browser {
namespace {

namespace band = platform::browser::band;
using platform::com::ComPtr;
using platform::com::E_FAIL;
using platform::com::E_INVALIDARG;
using platform::com::E_NOINTERFACE;
using platform::com::HRESULT;

// A browser that only has to be itself: the site hands it out, nothing calls it.
class StillBrowser : public platform::com::Object<platform::browser::WebBrowser> {
 public:
  HRESULT Navigate(std::string_view, std::string_view) override { return E_FAIL; }
  HRESULT GetLocationURL(std::string*) override { return E_FAIL; }
  HRESULT GetDocument(ComPtr<platform::browser::HtmlDocument>*) override { return E_FAIL; }
  HRESULT GetReadyState(platform::browser::ReadyState*) override { return E_FAIL; }
  HRESULT GetHwnd(platform::browser::WindowHandle*) override { return E_FAIL; }
  HRESULT PutStatusText(std::string_view) override { return E_FAIL; }
  HRESULT GetStatusText(std::string*) override { return E_FAIL; }
  HRESULT ShowBrowserBar(const platform::com::Guid&, platform::browser::BarVisibility) override {
    return E_FAIL;
  }
  HRESULT Quit() override { return E_FAIL; }
  HRESULT Advise(platform::browser::WebBrowserEvents*, std::uint32_t*) override { return E_FAIL; }
  HRESULT Unadvise(std::uint32_t) override { return E_FAIL; }
};

class BandSiteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "browser_host_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  ComPtr<StillBrowser> browser_ = platform::com::MakeObject<StillBrowser>();
  BandContainer container_{ComPtr<platform::browser::WebBrowser>(browser_.get()), nullptr};
  ComPtr<BandSite> site_ = platform::com::MakeObject<BandSite>(
      &container_, ComPtr<platform::browser::WebBrowser>(browser_.get()));
};

TEST_F(BandSiteTest, HandsOutTheContainerWindowAndTheBrowserOnlyAsTheBrowserService) {
  platform::browser::WindowHandle window = platform::browser::WindowHandle::kNone;
  ASSERT_EQ(site_->GetWindow(&window), platform::com::S_OK);
  // A window of the window system, inside the container, that bands can create children of.
  EXPECT_TRUE(platform::ui::IsWindow(static_cast<platform::ui::WindowHandle>(window)));
  ASSERT_NE(WidgetOf(window), nullptr);
  EXPECT_TRUE(container_.isAncestorOf(WidgetOf(window)));
  EXPECT_EQ(site_->GetWindow(nullptr), E_INVALIDARG);
  // A handle no widget has is refused instead of being followed.
  EXPECT_EQ(WidgetOf(static_cast<platform::browser::WindowHandle>(0x1000)), nullptr);

  auto provider = site_.As<band::ServiceProvider>();
  ASSERT_TRUE(provider);
  ComPtr<platform::browser::WebBrowser> found;
  ASSERT_EQ(provider->QueryService(band::kWebBrowserAppService, platform::browser::WebBrowser::kIid,
                                   found.put_void()),
            platform::com::S_OK);
  EXPECT_EQ(found.get(), browser_.get());
  void* other = &found;
  EXPECT_EQ(provider->QueryService(band::kDeskBandCommandGroup, platform::browser::WebBrowser::kIid,
                                   &other),
            E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  // The site is not a browser itself: a band must not take itself for a helper object.
  EXPECT_FALSE(site_.As<platform::browser::WebBrowser>());
}

TEST_F(BandSiteTest, RefusesCommandsAndFocusReportsItDoesNotKnow) {
  auto commands = site_.As<band::CommandTarget>();
  ASSERT_TRUE(commands);
  const auto unknown_band = band::CommandArg::Int32(77);
  struct Case {
    const platform::com::Guid* group;
    std::uint32_t command;
    const band::CommandArg* in;
    HRESULT expected;
  };
  const Case cases[] = {
      {nullptr, band::kBandInfoChanged, &unknown_band, E_FAIL},
      {&band::kDeskBandCommandGroup, 1, &unknown_band, E_FAIL},
      {&band::kDeskBandCommandGroup, band::kBandInfoChanged, nullptr, E_INVALIDARG},
      {&band::kDeskBandCommandGroup, band::kBandInfoChanged, &unknown_band, E_INVALIDARG},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commands->Exec(c.group, c.command, 0, c.in, nullptr), c.expected) << c.command;
  }
  EXPECT_EQ(site_->OnFocusChangeIS(nullptr, true), E_INVALIDARG);
  EXPECT_EQ(site_->OnFocusChangeIS(browser_.get(), true), E_INVALIDARG);  // not a band here
}

TEST_F(BandSiteTest, DetachedSiteAnswersNothing) {
  site_->Detach();
  platform::browser::WindowHandle window = platform::browser::WindowHandle::kNone;
  EXPECT_EQ(site_->GetWindow(&window), E_FAIL);
  const auto id = band::CommandArg::Int32(1);
  EXPECT_EQ(site_->Exec(&band::kDeskBandCommandGroup, band::kBandInfoChanged, 0, &id, nullptr),
            E_FAIL);
  void* found = &window;
  EXPECT_EQ(
      site_->QueryService(band::kWebBrowserAppService, platform::browser::WebBrowser::kIid, &found),
      E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(site_->OnFocusChangeIS(browser_.get(), true), E_FAIL);
}

}  // namespace
}  // namespace ostrin_browser
