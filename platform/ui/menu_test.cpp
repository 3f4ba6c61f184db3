#include "platform/ui/menu.h"

#include <algorithm>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/image_data.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/test_support.h"

namespace platform::ui {
namespace {

using namespace std::chrono_literals;
using test::RecordingHandler;
using test::ScopedWindow;

std::unique_ptr<Menu> SampleMenu() {
  auto menu = Menu::CreatePopup();
  menu->AppendItem(12000, "&Home Page");
  menu->AppendItem(12001, "R&&D News");
  menu->AppendSeparator();
  auto sub = Menu::CreatePopup();
  sub->AppendItem(15000, "World");
  sub->AppendItem(15001, "Sports");
  sub->AppendItem(15002, "Science");
  menu->AppendSubmenu("&Feeds", std::move(sub));
  menu->AppendItem(32764, "Turn off Popup Blocker");
  return menu;
}

TEST(MenuTest, ItemOperationsReachIntoSubmenus) {
  auto menu = SampleMenu();
  EXPECT_EQ(menu->ItemCount(), 5);
  const Menu* holder = nullptr;
  ASSERT_NE(menu->FindItem(15001, &holder), nullptr);
  EXPECT_EQ(holder, menu->ItemAt(3).submenu.get());
  EXPECT_TRUE(menu->SetItemText(32764, "Turn on Popup Blocker"));
  EXPECT_EQ(menu->FindItem(32764)->text, "Turn on Popup Blocker");
  EXPECT_FALSE(menu->SetItemText(4242, "x"));

  Menu* feeds = menu->ItemAt(3).submenu.get();
  EXPECT_TRUE(feeds->CheckRadioItem(15000, 15002, 15001));
  EXPECT_TRUE(feeds->FindItem(15001)->radio && feeds->FindItem(15001)->checked);
  EXPECT_TRUE(feeds->CheckRadioItem(15000, 15002, 15002));
  EXPECT_FALSE(feeds->FindItem(15001)->checked);
  EXPECT_FALSE(feeds->CheckRadioItem(15000, 15002, 16000));
  EXPECT_TRUE(menu->EnableItem(12000, false));
  EXPECT_TRUE(menu->FindItem(12000)->grayed);
}

TEST(MenuTest, AlignmentPlacesTheMenuAroundThePoint) {
  const Size size{100, 60};
  const Point p{500, 400};
  struct Case {
    std::uint32_t flags;
    Rect expected;
  };
  const Case cases[] = {
      {track::kLeftAlign | track::kTopAlign, {500, 400, 600, 460}},
      {track::kRightAlign, {400, 400, 500, 460}},
      {track::kCenterAlign, {450, 400, 550, 460}},
      {track::kBottomAlign, {500, 340, 600, 400}},
      {track::kRightAlign | track::kBottomAlign, {400, 340, 500, 400}},
      {track::kVCenterAlign, {500, 370, 600, 430}},
  };
  for (const Case& c : cases) EXPECT_EQ(AlignedMenuRect(p, size, c.flags), c.expected) << c.flags;
}

class MenuTrackingTest : public ::testing::Test {
 protected:
  MenuTrackingTest() : owner_window_(test::MakeFrame(&owner_)), scoped_(handler_) {}
  Window& owner() { return *FindWindow(owner_window_.handle()); }

  RecordingHandler owner_;
  ScopedWindow owner_window_;
  std::shared_ptr<ScriptedModalHandler> handler_ = std::make_shared<ScriptedModalHandler>();
  ScopedModalHandler scoped_;
};

TEST_F(MenuTrackingTest, ReturnCommandModeAnswersTheChoice) {
  auto menu = SampleMenu();
  Point seen_point;
  handler_->menu = [&](MenuTracking& tracking) {
    seen_point = tracking.point();
    EXPECT_EQ(tracking.flags() & track::kBottomAlign, track::kBottomAlign);
    EXPECT_EQ(tracking.PlacedRect().bottom, 300);
    return 15001;
  };
  const int chosen =
      TrackPopupMenu(*menu, track::kReturnCommand | track::kBottomAlign, {20, 300}, owner());
  EXPECT_EQ(chosen, 15001);
  EXPECT_EQ(seen_point, (Point{20, 300}));
  ProcessPendingMessages();
  EXPECT_TRUE(owner_.Of(msg::kCommand).empty());
}

TEST_F(MenuTrackingTest, WithoutReturnCommandTheChoiceIsPostedToTheOwner) {
  auto menu = SampleMenu();
  handler_->menu = [](MenuTracking&) { return 12001; };
  EXPECT_EQ(TrackPopupMenu(*menu, track::kRightButton, {0, 0}, owner()), 1);
  EXPECT_TRUE(owner_.Of(msg::kCommand).empty());  // posted, not sent
  ASSERT_TRUE(RunMessageLoopUntil([&] { return !owner_.Commands().empty(); }, 2s));
  EXPECT_EQ(owner_.Commands(), (std::vector<int>{12001}));
}

TEST_F(MenuTrackingTest, GrayedOrUnknownChoicesChooseNothing) {
  auto menu = SampleMenu();
  menu->EnableItem(12000, false);
  for (int answer : {12000, 4242}) {
    handler_->menu = [answer](MenuTracking&) { return answer; };
    EXPECT_EQ(TrackPopupMenu(*menu, track::kReturnCommand, {0, 0}, owner()), 0) << answer;
  }
}

TEST_F(MenuTrackingTest, AWindowThatGoesWhileItsMenuIsOpenChoosesNothing) {
  // The window and the menu it showed go while the menu is open (the window was closed from
  // elsewhere); the item chosen afterwards reaches nobody, and the gone menu is not read.
  auto menu = SampleMenu();
  const Menu& shown = *menu;
  const WindowHandle handle = owner_window_.handle();
  handler_->menu = [&](MenuTracking&) {
    DestroyWindow(handle);
    menu.reset();
    return 12001;
  };
  EXPECT_EQ(TrackPopupMenu(shown, track::kReturnCommand, {0, 0}, owner()), 0);
  EXPECT_FALSE(IsWindow(handle));
}

TEST_F(MenuTrackingTest, HoveredItemsAreReportedThenTheClose) {
  auto menu = SampleMenu();
  handler_->menu = [](MenuTracking& tracking) {
    tracking.Hover(12000);
    tracking.Hover(15002);
    return 0;
  };
  TrackPopupMenu(*menu, track::kReturnCommand, {0, 0}, owner());
  std::vector<std::pair<int, int>> selects;
  for (const Message& m : owner_.Of(msg::kMenuSelect)) {
    selects.emplace_back(CommandId(m.wparam), CommandCode(m.wparam));
  }
  EXPECT_EQ(selects, (std::vector<std::pair<int, int>>{
                         {12000, 0}, {15002, 0}, {0xFFFF, menu_select::kClosed}}));

  owner_.messages.clear();
  TrackPopupMenu(*menu, track::kReturnCommand | track::kNoNotify, {0, 0}, owner());
  EXPECT_TRUE(owner_.Of(msg::kMenuSelect).empty());
}

TEST_F(MenuTrackingTest, ScreenshotOfAnOpenMenu) {
  auto menu = SampleMenu();
  menu->CheckItem(12001, true);
  Image shot;
  handler_->menu = [&](MenuTracking& tracking) {
    shot = tracking.Render();
    return 0;
  };
  TrackPopupMenu(*menu, track::kReturnCommand, {10, 10}, owner());
  ASSERT_FALSE(shot.IsNull());
  EXPECT_GT(shot.size().height, 4 * MenuItemHeight() / 2);
  EXPECT_TRUE(shot.SavePng(test::ArtifactPath("ui_menu.png")));
}

// An item's picture is drawn at its left, before the text; items without one show none.
TEST_F(MenuTrackingTest, ItemImagesAreDrawnBeforeTheirText) {
  auto menu = SampleMenu();
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(menu->SetItemImage(15001, ImageFromQImage(red)));  // in the submenu
  EXPECT_FALSE(menu->SetItemImage(4242, ImageFromQImage(red)));
  ASSERT_TRUE(menu->SetItemImage(12001, ImageFromQImage(red)));
  auto red_pixels = [](const Image& shot) {
    int count = 0;
    for (int y = 0; y < shot.size().height; ++y) {
      for (int x = 0; x < shot.size().width / 3; ++x) {
        const auto pixel = shot.PixelAt({x, y});
        count +=
            pixel && pixel->color.red > 200 && pixel->color.green < 60 && pixel->color.blue < 60;
      }
    }
    return count;
  };
  Image shot;
  handler_->menu = [&](MenuTracking& tracking) {
    shot = tracking.Render();
    return 0;
  };
  TrackPopupMenu(*menu, track::kReturnCommand, {10, 10}, owner());
  ASSERT_FALSE(shot.IsNull());
  EXPECT_GE(red_pixels(shot), 12 * 12) << "the picture of R&D News";
  EXPECT_TRUE(shot.SavePng(test::ArtifactPath("ui_menu_images.png")));

  menu->SetItemImage(12001, Image());
  TrackPopupMenu(*menu, track::kReturnCommand, {10, 10}, owner());
  EXPECT_EQ(red_pixels(shot), 0);
}

TEST(MetricsTest, MenuItemAndScreenHeights) {
  EXPECT_GT(MenuItemHeight(), 10);
  EXPECT_GT(ScreenHeight(), 100);
  EXPECT_GT(ScreenWidth(), 100);
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

using test::RecordingHandler;
using test::ScopedWindow;

TEST(RealMenuTest, KeyboardChoiceReportsHoverAndAnswersTheCommand) {
  // No modal handler: the real menu opens; a person moves down twice and presses Enter.
  RecordingHandler owner;
  ScopedWindow window(test::MakeFrame(&owner));
  auto menu = Menu::CreatePopup();
  menu->AppendItem(12000, "&Home Page");
  menu->AppendItem(12001, "&About");
  QTimer::singleShot(50, [] {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  QTimer::singleShot(3000, [] {  // a menu that did not open must not hang the test
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  const int chosen =
      TrackPopupMenu(*menu, track::kReturnCommand, {100, 100}, *FindWindow(window.handle()));
  EXPECT_EQ(chosen, 12001);
  std::vector<int> hovered;
  for (const Message& m : owner.Of(msg::kMenuSelect)) hovered.push_back(CommandId(m.wparam));
  ASSERT_FALSE(hovered.empty());
  EXPECT_NE(std::find(hovered.begin(), hovered.end(), 12001), hovered.end());
  EXPECT_EQ(hovered.back(), 0xFFFF);
}

}  // namespace
}  // namespace platform::ui
