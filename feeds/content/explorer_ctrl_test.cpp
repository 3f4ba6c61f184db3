/*
 * Drives the content control with a fake browser inside a test frame window. One test follows a
 * link and checks when and where it arrives; the other covers placement, teardown and an empty
 * factory. The fixture's factory keeps the fake it makes, so a test can act as the user on the
 * page that the control shows. Posted links reach their handler when the test pumps the message
 * queue.
 */
#include "feeds/content/explorer_ctrl.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/browser/fake/fake_browser.h"
#include "platform/browser/fake/fake_web.h"
#include "platform/ui/test_support.h"

namespace {

namespace ui = platform::ui;
using platform::browser::fake::FakeBrowser;
using platform::browser::fake::FakeWeb;

// Registered with the fake web and navigated to as the same string, so the control takes it for
// its own address and lets it load.
constexpr const char* kPage = "http://127.0.0.1:8631/weather?zip=10001";

class ExplorerCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    web_->AddPage(kPage,
                  "<html><body><a id=\"story\" href=\"http://127.0.0.1:8631/story\">x</a>"
                  "<a id=\"local\" href=\"file:///tmp/other.htm\">y</a></body></html>");
    frame_ = ui::test::MakeFrame(nullptr, {0, 0, 400, 30});
  }
  void TearDown() override {
    // Released while the frame still exists, as the control has to go before its toolbar window.
    control_ = nullptr;
    ui::DestroyWindow(frame_->handle());
  }
  ContentBrowserFactory Factory() {
    // The lambda holds the fixture by pointer and must not outlive it; Create calls it once and
    // does not keep it.
    return [this](ui::Window& parent, const ui::Rect& rect) {
      ui::WindowSpec spec;
      spec.parent = &parent;
      spec.rect = rect;
      ui::Window* window = ui::CreateWindow(spec);
      // Kept under its concrete type as well, since the control exposes a plain WebBrowser while
      // the test needs the fake's Click.
      browser_ = platform::com::MakeObject<FakeBrowser>(FakeBrowser::Options{web_, {}, {}, {}});
      return ContentBrowser{window->handle(),
                            platform::com::ComPtr<platform::browser::WebBrowser>(browser_.get())};
    };
  }

  std::shared_ptr<FakeWeb> web_ = std::make_shared<FakeWeb>();
  ui::Window* frame_ = nullptr;
  platform::com::ComPtr<FakeBrowser> browser_;
  platform::com::ComPtr<CExplorerCtrl> control_;
};

// A followed web link leaves the button's page in place and reaches the toolbar once the
// engine's request has been answered.
TEST_F(ExplorerCtrlTest, FollowedLinksGoToTheToolbarNotIntoTheButton) {
  std::vector<std::string> opened;
  control_ = CExplorerCtrl::Create(*frame_, {10, 2, 110, 24}, Factory(),
                                   [&](const std::string& url) { opened.push_back(url); });
  ASSERT_TRUE(control_);
  control_->Navigate(kPage);
  // The fake completes the page within Navigate, so no messages need pumping first.
  EXPECT_TRUE(control_->page_complete());
  ASSERT_EQ(browser_->Click("", "story", {}), platform::com::S_OK);
  EXPECT_TRUE(opened.empty());  // not from inside the engine's navigation request
  // Delivers the message posted by BeforeNavigate2, which is what runs the link handler.
  ui::ProcessPendingMessages();
  EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1:8631/story"});
  std::string location;
  // The unchanged location shows that the click's navigation was really cancelled, not merely
  // reported.
  ASSERT_EQ(browser_->GetLocationURL(&location), platform::com::S_OK);
  EXPECT_EQ(location, kPage);
}

TEST_F(ExplorerCtrlTest, PlacedOnItsButtonAndGoneWithDestroy) {
  control_ = CExplorerCtrl::Create(*frame_, {10, 2, 110, 24}, Factory());
  ASSERT_TRUE(control_);
  // Copied out, because Destroy resets the control's own handle to kNone.
  const ui::WindowHandle window = control_->window();
  EXPECT_EQ(ui::FindWindow(window)->Geometry(), (ui::Rect{10, 2, 110, 24}));
  // The drop-down arrow keeps 13 pixels: 220 - 13 = 207 on the right, with the other edges
  // unchanged.
  control_->Place(ContentControlRect({120, 2, 220, 24}, /*has_drop_down=*/true));
  EXPECT_EQ(ui::FindWindow(window)->Geometry(), (ui::Rect{120, 2, 207, 24}));
  control_->Destroy();
  EXPECT_FALSE(ui::IsWindow(window));
  EXPECT_EQ(control_->browser(), nullptr);
  // No factory: no control, and the button stays plain.
  EXPECT_FALSE(CExplorerCtrl::Create(*frame_, {0, 0, 10, 10}, {}));
}

}  // namespace
