#include "band/ie_toolbar.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "band/band_test_site.h"
#include "config/brand_configuration.h"
#include "config/data_folders.h"
#include "config/options.h"
#include "platform/browser/band/registry_keys.h"
#include "platform/browser/fake/fake_browser.h"
#include "platform/browser/fake/fake_web.h"
#include "platform/registry/registry.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window.h"
#include "popup/popup_lists.h"
#include "resources/ostrin/strings.h"
#include "search/fake_search_field.h"
#include "search/search_engine.h"
#include "testing/sandbox.h"

namespace {

namespace band = platform::browser::band;
namespace browser = platform::browser;
namespace com = platform::com;
namespace reg = platform::registry;
namespace ui = platform::ui;
using band_testing::TestSite;
using browser::fake::FakeBrowser;

inline constexpr char kPage[] = "http://news.example.org/";
inline constexpr char kOtherPage[] = "http://other.example.org/";

std::string BandClsidText() {
  return std::string("{") + resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid) +
         "}";
}

// A band on the fake browser, with the Trevant brand files in the user data folder and setup
// done, so that attaching goes the way of an installed toolbar.
class BandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = UserDataFolder().value_or("");
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directories(folder);
    std::filesystem::copy(testing_support::SourceDir() + "/brand/trevant", folder,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    options_key_ = std::make_unique<reg::Key>(
        reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll)
            .value());
    ASSERT_TRUE(options_key_->WriteBool("RunInitialSetup", false).ok());
    // The options are the process's: what one test's band loads must not reach the next test.
    ReadBrandConfiguration();
    options_before_ = ProcessOptions().Snapshot();
    web_ = std::make_shared<browser::fake::FakeWeb>();
    web_->AddPage(kPage, "<html><body><a id='link' href='/next'>next</a></body></html>");
    web_->AddPage(kOtherPage, "<html><body>other</body></html>");
    frame_ =
        std::make_unique<ui::test::ScopedWindow>(ui::test::MakeFrame(nullptr, {0, 0, 900, 30}));
    browser_ = MakeBrowser();
    site_ = com::MakeObject<TestSite>(frame_->handle(),
                                      com::ComPtr<browser::WebBrowser>(browser_.get()));
  }
  void TearDown() override {
    for (auto& band : bands_) {
      (void)band->SetSite(nullptr);
    }
    for (auto& b : browsers_) (void)b->Quit();
    ProcessOptions().Update([this](Options& values) { values = options_before_; });
  }

  com::ComPtr<FakeBrowser> MakeBrowser() {
    browsers_.push_back(com::MakeObject<FakeBrowser>(FakeBrowser::Options{web_, {}, {}, {}}));
    return browsers_.back();
  }
  com::ComPtr<CIEToolbar> MakeBand(CIEToolbar::Hooks hooks = {}) {
    bands_.push_back(com::MakeObject<CIEToolbar>(module_, std::move(hooks)));
    return bands_.back();
  }
  com::ComPtr<CIEToolbar> AttachedBand(CIEToolbar::Hooks hooks = {}) {
    auto band = MakeBand(std::move(hooks));
    EXPECT_EQ(band->SetSite(static_cast<band::OleWindow*>(site_.get())), com::S_OK);
    return band;
  }

  testing_support::Sandbox sandbox_;
  Options options_before_;
  // A blocked popup's first-time introduction and the like are answered at once.
  ui::ScopedModalHandler modal_{std::make_shared<ui::ScriptedModalHandler>()};
  std::unique_ptr<reg::Key> options_key_;
  com::ModuleLockCount module_;
  std::shared_ptr<browser::fake::FakeWeb> web_;
  std::unique_ptr<ui::test::ScopedWindow> frame_;
  std::vector<com::ComPtr<FakeBrowser>> browsers_;
  com::ComPtr<FakeBrowser> browser_;
  com::ComPtr<TestSite> site_;
  std::vector<com::ComPtr<CIEToolbar>> bands_;
};

TEST_F(BandTest, AttachingBuildsTheToolbarInTheSiteWindowAndConnectsToTheBrowser) {
  auto band = AttachedBand();
  browser::WindowHandle handle = browser::WindowHandle::kNone;
  ASSERT_EQ(band->GetWindow(&handle), com::S_OK);
  const auto toolbar = static_cast<ui::WindowHandle>(static_cast<std::uintptr_t>(handle));
  ui::Window* frame = ui::FindWindow(frame_->handle());
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsAncestorOf(toolbar)) << "the toolbar lives under the site's window";
  ASSERT_NE(band->search_bar(), nullptr);
  EXPECT_EQ(band->search_bar()->handle(), toolbar);
  EXPECT_TRUE(band->connected_to_browser());
  EXPECT_EQ(band->Browser().get(), static_cast<browser::WebBrowser*>(browser_.get()));
  com::ComPtr<band::InputObjectSite> input;
  EXPECT_EQ(band->GetSite(band::InputObjectSite::kIid, input.put_void()), com::S_OK);
  EXPECT_EQ(input.get(), static_cast<band::InputObjectSite*>(site_.get()));
}

TEST_F(BandTest, SecondAttachReleasesTheFirstSiteAndItsBrowser) {
  auto band = AttachedBand();
  ASSERT_EQ(site_->ForeignReferences(), 2u) << "input site and command target";
  auto second_browser = MakeBrowser();
  auto second = com::MakeObject<TestSite>(frame_->handle(),
                                          com::ComPtr<browser::WebBrowser>(second_browser.get()));
  ASSERT_EQ(band->SetSite(static_cast<band::OleWindow*>(second.get())), com::S_OK);
  EXPECT_EQ(site_->ForeignReferences(), 0u);
  EXPECT_EQ(band->Browser().get(), static_cast<browser::WebBrowser*>(second_browser.get()));
  // The first browser's pages no longer reach the band; the second's do.
  ASSERT_EQ(browser_->Navigate(kPage, ""), com::S_OK);
  EXPECT_FALSE(band->top_document());
  ASSERT_EQ(second_browser->Navigate(kPage, ""), com::S_OK);
  EXPECT_TRUE(band->top_document());
  EXPECT_TRUE(ui::IsWindow(band->search_bar()->handle()));
}

TEST_F(BandTest, DetachingABandThatNeverHadASiteSucceeds) {
  auto band = MakeBand();
  EXPECT_EQ(band->SetSite(nullptr), com::S_OK);
  void* out = &out;
  EXPECT_EQ(band->GetSite(band::InputObjectSite::kIid, &out), com::E_FAIL);
  EXPECT_EQ(out, nullptr);
}

TEST_F(BandTest, AsHelperObjectItShowsTheBarOpensTheCompletionPageAndUnregistersTheHelper) {
  std::vector<browser::BarVisibility> bar_calls;
  browsers_.push_back(com::MakeObject<FakeBrowser>(FakeBrowser::Options{
      web_, {}, {}, [&bar_calls](const com::Guid&, browser::BarVisibility visibility) {
        bar_calls.push_back(visibility);
        return com::S_OK;
      }}));
  auto helper_browser = browsers_.back();
  const std::string helper_key = std::string(band::kHelperObjectsKey) + "\\" +
                                 com::FormatGuid(com::ParseGuid(BandClsidText()).value());
  ASSERT_TRUE(reg::Key::Create(reg::Hive::kLocalMachine, helper_key, reg::Access::kAll).ok());

  CIEToolbar::Hooks hooks;
  hooks.install_log_folder = sandbox_.root();
  auto band = MakeBand(std::move(hooks));
  // The browser as a site has no window: the helper object does not stay.
  EXPECT_EQ(band->SetSite(static_cast<browser::WebBrowser*>(helper_browser.get())), com::E_FAIL);
  EXPECT_EQ(band->search_bar(), nullptr);
  EXPECT_EQ(bar_calls, (std::vector<browser::BarVisibility>{browser::BarVisibility::kHide,
                                                            browser::BarVisibility::kShow}));
  std::string location;
  ASSERT_EQ(helper_browser->GetLocationURL(&location), com::S_OK);
  EXPECT_EQ(location, ProcessBrandConfiguration().settings().installcompleteurl);
  EXPECT_FALSE(reg::Key::Open(reg::Hive::kLocalMachine, helper_key, reg::Access::kRead).ok());
  EXPECT_TRUE(
      reg::Key::Open(reg::Hive::kLocalMachine, band::kHelperObjectsKey, reg::Access::kRead).ok());
  const std::string log = testing_support::ReadFile(sandbox_.Path("tbinstall.log"));
  EXPECT_NE(log.find("Directing the browser to the Install Complete page"), std::string::npos);
  EXPECT_NE(log.find("Deleted BHO Registry key"), std::string::npos);
}

TEST_F(BandTest, SiteWithoutBrowserService) {
  // The toolbar exists, the answer is the failure.
  auto lonely = com::MakeObject<TestSite>(frame_->handle(), nullptr);
  auto other = MakeBand();
  EXPECT_EQ(other->SetSite(static_cast<band::OleWindow*>(lonely.get())), com::E_NOINTERFACE);
  EXPECT_NE(other->search_bar(), nullptr);
  EXPECT_FALSE(other->connected_to_browser());
  other->NavigateBrowser(kPage, false);  // nothing to navigate; must not crash
  (void)other->SetSite(nullptr);
}

TEST_F(BandTest, PendingSetupRefusesEveryHostButThePlatformBrowser) {
  ASSERT_TRUE(options_key_->WriteBool("RunInitialSetup", true).ok());
  int first_runs = 0;
  CIEToolbar::Hooks hooks;
  hooks.first_run = [&first_runs](CIEToolbar&, com::Unknown&, browser::WebBrowser*) {
    ++first_runs;
    return std::optional<com::HRESULT>(com::E_INVALIDARG);
  };
  auto band = MakeBand(std::move(hooks));
  EXPECT_EQ(band->SetSite(static_cast<band::OleWindow*>(site_.get())), com::E_FAIL);
  EXPECT_EQ(first_runs, 0) << "a test binary is not the platform browser";
  EXPECT_EQ(band->search_bar(), nullptr);
}

TEST_F(BandTest, BandInfoSizes) {
  auto band = AttachedBand();
  band::BandInfo info;
  info.mask = band::band_info_mask::kMinSize | band::band_info_mask::kMaxSize |
              band::band_info_mask::kIntegral | band::band_info_mask::kActual |
              band::band_info_mask::kTitle | band::band_info_mask::kBackgroundColor;
  info.title = "left over";
  info.integral = {5, 5};
  info.mode_flags = band::band_mode::kBackgroundColor;
  ASSERT_EQ(band->GetBandInfo(7, band::BandViewMode::kHorizontal, &info), com::S_OK);
  EXPECT_EQ(band->band_id(), 7u);
  // The band is as tall as the toolbar's row, 22 pixels at least (more for a taller logo or
  // font), so that nothing in it is cut.
  const int row = band->search_bar()->toolbar()->ButtonHeight();
  EXPECT_GE(row, 22);
  EXPECT_EQ(info.min_size.x, 200);
  EXPECT_EQ(info.min_size.y, row);
  EXPECT_EQ(info.max_size.x, 0);
  EXPECT_EQ(info.max_size.y, row);
  EXPECT_EQ(info.integral.x, 0);
  EXPECT_EQ(info.integral.y, 0);
  EXPECT_TRUE(info.title.empty());
  EXPECT_EQ(info.mode_flags & band::band_mode::kBackgroundColor, 0u);
  // The actual width ends at the last button that has a rectangle.
  const ui::Toolbar* toolbar = band->search_bar()->toolbar();
  ASSERT_NE(toolbar, nullptr);
  int right = 0;
  for (int i = toolbar->ButtonCount() - 1; i >= 0 && right == 0; --i) {
    if (auto rect = toolbar->ItemRect(i)) right = rect->right;
  }
  EXPECT_GT(right, 0) << "the brand's buttons are laid out";
  EXPECT_EQ(info.actual.x, right);
  EXPECT_EQ(info.actual.y, row);

  // Without a toolbar window there are no buttons: width 0.
  auto bare = MakeBand();
  band::BandInfo actual_only;
  actual_only.mask = band::band_info_mask::kActual;
  ASSERT_EQ(bare->GetBandInfo(1, band::BandViewMode::kHorizontal, &actual_only), com::S_OK);
  EXPECT_EQ(actual_only.actual.x, 0);
  EXPECT_EQ(actual_only.actual.y, 22);
  EXPECT_EQ(bare->GetBandInfo(1, band::BandViewMode::kHorizontal, nullptr), com::E_INVALIDARG);
}

TEST_F(BandTest, BreakFlagOnceAfterSetupThenKeptOnceThenCleared) {
  auto band = AttachedBand();
  struct Query {
    std::uint32_t host_flags;
    bool break_expected;
  };
  const Query queries[] = {
      {0, true},                         // first after setup: a row of its own
      {band::band_mode::kBreak, true},   // second: as the host passed it
      {band::band_mode::kBreak, false},  // third: cleared
      {band::band_mode::kBreak, false},  // and from then on
      {0, false},
  };
  for (std::size_t i = 0; i < std::size(queries); ++i) {
    band::BandInfo info;
    info.mask = band::band_info_mask::kModeFlags;
    info.mode_flags = queries[i].host_flags;
    ASSERT_EQ(band->GetBandInfo(1, band::BandViewMode::kHorizontal, &info), com::S_OK);
    EXPECT_EQ((info.mode_flags & band::band_mode::kBreak) != 0, queries[i].break_expected)
        << "query " << i + 1;
    EXPECT_NE(info.mode_flags & band::band_mode::kUseChevron, 0u);
    if (i == 0) {
      std::uint32_t stored = 1;
      ASSERT_TRUE(options_key_->ReadDword("ShownForFirstTime", &stored).ok());
      EXPECT_EQ(stored, 0u) << "saved at once";
    }
  }
}

TEST_F(BandTest, CommandFortyIsAnsweredInEveryGroupAndNothingElse) {
  auto band = MakeBand();
  const com::Guid other_group = com::MakeGuid("0C2E6D3B-7A41-4B8E-9F10-2A5C1D7E3F61");
  struct Case {
    const com::Guid* group;
    std::uint32_t command;
    com::HRESULT answer;
  };
  const Case cases[] = {
      {nullptr, 40, com::S_OK},
      {&other_group, 40, com::S_OK},
      {&band::kDeskBandCommandGroup, 40, com::S_OK},
      {nullptr, 41, com::E_FAIL},
      {&other_group, 41, com::E_FAIL},
      {&band::kDeskBandCommandGroup, band::kBandInfoChanged, com::E_FAIL},
  };
  for (const Case& c : cases) {
    band::CommandArg out;
    EXPECT_EQ(band->Exec(c.group, c.command, 0, nullptr, &out), c.answer) << c.command;
    EXPECT_EQ(out.type == band::CommandArg::Type::kBool && out.bool_value, c.answer == com::S_OK)
        << c.command;
  }
  EXPECT_EQ(band->Exec(nullptr, 40, 0, nullptr, nullptr), com::S_OK);
}

TEST_F(BandTest, DroppedTextGoesIntoThePrimaryField) {
  SearchEngine engine;
  engine.fields.push_back(SearchFieldSpec{});
  FakeSearchField field(engine, 0);
  CSearchField* primary = nullptr;
  CIEToolbar::Hooks hooks;
  hooks.primary_field = [&primary] { return primary; };
  auto band = AttachedBand(std::move(hooks));

  // No primary field: nothing is searched.
  EXPECT_EQ(band->DragEnter(std::string("weather"), {}), ui::DropEffect::kCopy);
  EXPECT_EQ(band->Drop({}), ui::DropEffect::kNone);

  primary = &field;
  EXPECT_EQ(band->DragEnter(std::nullopt, {}), ui::DropEffect::kNone) << "no text in the data";
  EXPECT_EQ(band->DragEnter(std::string("cheap flights"), {}), ui::DropEffect::kCopy);
  EXPECT_EQ(band->DragOver({}), ui::DropEffect::kCopy);
  EXPECT_EQ(band->Drop({}), ui::DropEffect::kCopy);
  EXPECT_EQ(field.Value(), "cheap flights");

  band->DragLeave();
  EXPECT_TRUE(band->dropped_text().empty());
  field.SetValue("kept");
  EXPECT_EQ(band->Drop({}), ui::DropEffect::kNone) << "a drag that left drops nothing";
  EXPECT_EQ(field.Value(), "kept");
}

TEST_F(BandTest, ActivationFocusesThePrimaryFieldUnlessAFieldHasTheFocus) {
  SearchEngine engine;
  engine.fields.push_back(SearchFieldSpec{});
  FakeSearchField field(engine, 0);
  CIEToolbar::Hooks hooks;
  hooks.primary_field = [&field] { return &field; };
  auto band = AttachedBand(std::move(hooks));
  EXPECT_EQ(band->UIActivateIO(true, nullptr), com::S_OK);
  EXPECT_EQ(field.focus_taken, 1);
  EXPECT_EQ(band->UIActivateIO(false, nullptr), com::S_OK);
  EXPECT_EQ(field.focus_taken, 1);

  const ui::WindowHandle some_field = frame_->handle();
  band->FieldFocusChanged(some_field);
  EXPECT_EQ(band->UIActivateIO(true, nullptr), com::S_OK);
  EXPECT_EQ(field.focus_taken, 1) << "a field already has the focus";
  band->FieldFocusChanged(ui::WindowHandle::kNone);
  EXPECT_EQ(site_->focus_reports, (std::vector<bool>{true, false}));
  EXPECT_EQ(band->TranslateAcceleratorIO({}), com::S_FALSE) << "no focused field";
}

TEST_F(BandTest, KeysGoToTheFocusedFieldAsForwardedMessages) {
  ui::test::RecordingHandler field_handler;
  field_handler.answer = [](ui::Window&, const ui::Message& m) -> std::optional<ui::MessageResult> {
    if (m.id != ui::msg::kForwardMessage) return std::nullopt;
    const auto* key = reinterpret_cast<const ui::Message*>(m.lparam);
    return key->wparam == ui::key::kReturn ? 1 : 0;
  };
  ui::WindowSpec spec;
  spec.parent = ui::FindWindow(frame_->handle());
  ui::Window* field_window = ui::CreateWindow(spec, &field_handler);
  ASSERT_NE(field_window, nullptr);
  auto band = AttachedBand();
  band->FieldFocusChanged(field_window->handle());
  band::InputMessage enter;
  enter.message = band::input_message::kKeyDown;
  enter.key = ui::key::kReturn;
  EXPECT_EQ(band->TranslateAcceleratorIO(enter), com::S_OK);
  band::InputMessage tab = enter;
  tab.key = ui::key::kTab;
  tab.shift = true;
  EXPECT_EQ(band->TranslateAcceleratorIO(tab), com::S_FALSE);
  ASSERT_EQ(field_handler.Of(ui::msg::kForwardMessage).size(), 2u);
  ui::DestroyWindow(field_window->handle());
}

TEST_F(BandTest, NavigateFillsThePlaceholders) {
  options_key_->WriteString("tid", "T-42").ok();
  ASSERT_TRUE(options_key_->WriteString("MyZip", "10001").ok());
  ASSERT_TRUE(options_key_->WriteDword("MyBirthMonth", 3).ok());
  ASSERT_TRUE(options_key_->WriteDword("MyBirthDay", 21).ok());
  web_->AddPage("http://brand.example/p?id=T-42&zip=10001&sign=aries&z2=10001", "<html/>");
  auto band = AttachedBand();
  band->NavigateBrowser(
      "http://brand.example/p?id=%TOOLBAR_ID%&zip=%TOOLBAR_ZIPCODE%&sign=%TOOLBAR_ZODIAC_SIGN%"
      "&z2=%TOOLBAR_ZIPCODE%",
      false);
  std::string location;
  ASSERT_EQ(browser_->GetLocationURL(&location), com::S_OK);
  EXPECT_EQ(location, "http://brand.example/p?id=T-42&zip=10001&sign=aries&z2=10001");
}

TEST_F(BandTest, NavigateWithoutInstallIdLeavesItEmptyAndANewWindowPassesTheBlocker) {
  web_->AddPage("http://brand.example/new?id=", "<html/>");
  auto band = AttachedBand();
  ASSERT_EQ(browser_->Navigate(kPage, ""), com::S_OK);
  band->NavigateBrowser("http://brand.example/new?id=%TOOLBAR_ID%", true);
  ASSERT_EQ(browser_->opened_windows().size(), 1u) << "the toolbar's own window is let through";
  std::string location;
  ASSERT_EQ(browser_->opened_windows()[0]->GetLocationURL(&location), com::S_OK);
  EXPECT_EQ(location, "http://brand.example/new?id=");
  // A script's window on the same page is still refused.
  ASSERT_TRUE(com::Succeeded(browser_->ScriptOpenWindow("/ad")));
  EXPECT_EQ(browser_->opened_windows().size(), 1u);
  EXPECT_EQ(ProcessPopupLists().BlockedCount(), 1u);
}

TEST_F(BandTest, BrowserEventsReachThePopupBlockerAndTheTopDocument) {
  auto band = AttachedBand();
  ASSERT_EQ(browser_->Navigate(kPage, ""), com::S_OK);
  EXPECT_EQ(band->popup_state().FrameSinks().size(), 1u) << "the completed page got its sinks";
  ASSERT_TRUE(band->top_document());
  std::string url;
  ASSERT_EQ(band->top_document()->GetURL(&url), com::S_OK);
  EXPECT_EQ(url, kPage);
  // A mouse-down on a link is the user's action until the next event clears it.
  ASSERT_EQ(browser_->MouseDown("", "link", {}), com::S_OK);
  EXPECT_TRUE(band->popup_state().UserAction());
  ASSERT_EQ(browser_->Navigate(kOtherPage, ""), com::S_OK);
  EXPECT_FALSE(band->popup_state().UserAction());
  ASSERT_EQ(band->top_document()->GetURL(&url), com::S_OK);
  EXPECT_EQ(url, kOtherPage);

  // Quitting drops the connection and the page sinks, and leaves the browser on a blank page.
  ASSERT_EQ(browser_->Quit(), com::S_OK);
  EXPECT_FALSE(band->connected_to_browser());
  EXPECT_FALSE(band->top_document());
  EXPECT_TRUE(band->popup_state().FrameSinks().empty());
}

TEST_F(BandTest, BandInfoChangesAreSentToTheSiteWithTheBandId) {
  auto band = AttachedBand();
  band::BandInfo info;
  ASSERT_EQ(band->GetBandInfo(9, band::BandViewMode::kHorizontal, &info), com::S_OK);
  site_->band_info_requests.clear();
  band->NotifyBandInfoChanged();
  EXPECT_EQ(site_->band_info_requests, (std::vector<std::int32_t>{9}));
}

TEST_F(BandTest, ShowAndCloseHideTheToolbarWithoutDestroyingIt) {
  auto band = AttachedBand();
  ui::Window* toolbar = ui::FindWindow(band->search_bar()->handle());
  ASSERT_NE(toolbar, nullptr);
  ASSERT_EQ(band->ShowDW(true), com::S_OK);
  EXPECT_TRUE(toolbar->IsVisible());
  ASSERT_EQ(band->CloseDW(0), com::S_OK);
  EXPECT_FALSE(toolbar->IsVisible());
  EXPECT_TRUE(ui::IsWindow(band->search_bar()->handle()));
  EXPECT_EQ(band->ResizeBorderDW(), com::E_NOTIMPL);
  com::Guid clsid;
  ASSERT_EQ(band->GetClassID(&clsid), com::S_OK);
  EXPECT_NE(clsid, com::kNullGuid);
  EXPECT_EQ(band->IsDirty(), com::S_FALSE);
}

}  // namespace
