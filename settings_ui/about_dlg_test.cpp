#include "settings_ui/about_dlg.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/modal_handler.h"
#include "platform/ui/static_control.h"
#include "platform/ui/test_support.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "resources/ostrin/strings.h"

namespace {

namespace ui = platform::ui;
using resources::ostrin::ResourceString;

TEST(AboutBoxTest, ShowsNameVersionAndBuildAndClosesWithOkOrEscape) {
  const std::string version = ResourceString(resources::ostrin::kIdsVersion);
  ASSERT_FALSE(version.empty());
  ui::test::ScopedWindow owner{ui::test::MakeFrame()};
  auto handler = std::make_shared<ui::ScriptedModalHandler>();
  ui::ScopedModalHandler scoped(handler);
  for (int button : {ui::kIdOk, ui::kIdCancel}) {  // Escape arrives as the cancel command
    SCOPED_TRACE(button);
    int answered = 0;
    handler->dialog = [&](ui::Dialog& dialog) {
      ++answered;
      EXPECT_EQ(dialog.Text(), "About Trevant Toolbar");
      EXPECT_EQ(dialog.Control<ui::Static>(about_box::kName)->Text(), "Trevant Toolbar");
      EXPECT_EQ(dialog.Control<ui::Static>(about_box::kVersion)->Text(), "Version " + version);
      EXPECT_EQ(dialog.Control<ui::Static>(about_box::kBuild)->Text(),
                std::string("Build ") + ResourceString(resources::ostrin::kIdsBuildStamp));
      EXPECT_TRUE(ui::RenderWindow(dialog).SavePng(ui::testing::ArtifactsDir() + "/about_box.png"));
      dialog.Dispatch({ui::msg::kCommand, ui::PackCommand(button, ui::command_code::kClicked), 0});
      EXPECT_TRUE(dialog.IsEnded());
    };
    CAboutDlg about;
    EXPECT_EQ(about.DoModal(ui::FindWindow(owner.handle())), button);
    EXPECT_EQ(answered, 1);
  }
}

}  // namespace
