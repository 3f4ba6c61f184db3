/*
 * Renders the introduction while it is open and compares the colour at the centre of each picture
 * with the background, using one icon file that exists and one that does not.
 */
#include "popup/ui/blocker_intro_dlg.h"

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "testing/sandbox.h"

namespace {

namespace ui = platform::ui;

// The brand's own button icons stand beside the two sections; a missing file leaves its place
// empty.
TEST(BlockerIntroDialog, ShowsTheBrandsPicturesBesideItsSections) {
  const std::string brand = testing_support::SourceDir() + "/brand/trevant/";
  auto handler = std::make_shared<ui::ScriptedModalHandler>();
  std::optional<ui::Image::Pixel> alerts_pixel, allowing_pixel, background_pixel;
  handler->dialog = [&](ui::Dialog& dialog) {
    const ui::Image shot = ui::RenderWindow(dialog);
    // A picture from 10 to 42 across is sampled at (10 + 42) / 2 = 26.
    const auto centre = [&](int id) {
      const ui::Rect rect = dialog.Control<ui::Window>(id)->Geometry();
      return ui::Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    };
    alerts_pixel = shot.PixelAt(centre(216));
    allowing_pixel = shot.PixelAt(centre(217));
    // Counts as background only while no control covers this corner of the dialog.
    background_pixel = shot.PixelAt({4, 4});
    EXPECT_TRUE(shot.SavePng(ui::testing::ArtifactsDir() + "/blocker_intro_dialog.png"));
  };
  ui::ScopedModalHandler scoped(handler);

  // Left open by the handler: the person pressed Escape.
  EXPECT_EQ(CBlockerIntroDlg::Run(nullptr, {brand + "popup_blocked.ico", brand + "missing.ico"}),
            ui::kIdCancel);
  // The values stay empty if the handler never ran, so this check must come before they are
  // dereferenced.
  ASSERT_TRUE(alerts_pixel && allowing_pixel && background_pixel);
  EXPECT_NE(alerts_pixel->color, background_pixel->color);
  EXPECT_EQ(allowing_pixel->color, background_pixel->color);
}

}  // namespace
