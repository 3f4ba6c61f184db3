// A screen reader's view of a toolbar: the test starts its own X server and session bus with the
// accessibility bus on it, shows a toolbar in a child program, and reads it over AT-SPI with the
// desktop's client library, pressing a button the way a screen reader user would.
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ui/edit.h"
#include "platform/ui/image_data.h"
#include "platform/ui/test_support.h"
#include "platform/ui/toolbar.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace platform::ui {
namespace {

// The toolbar program: tooltips and a window title that tells which command arrived.
class Owner : public WindowHandler {
 public:
  std::optional<MessageResult> HandleMessage(Window& window, const Message& m) override {
    if (m.id == msg::kNotify && NotifyOf(m).code == notify_code::kTooltipText) {
      NotifyRecord<TooltipTextRequest>(m).text = "Select a type of search";
      return 0;
    }
    if (m.id == msg::kCommand) {
      window.SetText("pressed " + std::to_string(CommandId(m.wparam)));
      return 0;
    }
    return std::nullopt;
  }
};

OSTRIN_TEST_CHILD(AtspiToolbar) {
  QApplication application(argc, argv);
  Owner owner;
  WindowSpec frame_spec;
  frame_spec.rect = {0, 0, 600, 60};
  frame_spec.text = "toolbar";
  Window* frame = CreateWindow(frame_spec, &owner);
  WindowSpec spec;
  spec.parent = frame;
  spec.rect = {0, 0, 600, 30};
  Toolbar* toolbar = Toolbar::Create(spec);
  auto images = std::make_shared<ImageList>(Size{16, 16});
  QImage strip(16, 16, QImage::Format_ARGB32);
  strip.fill(Qt::darkGreen);
  images->Add(ImageFromQImage(strip));
  toolbar->SetImageList(0, ImageListRole::kNormal, images);
  using namespace button_style;
  const ToolbarButton buttons[] = {
      {501, {0, 0}, button_state::kEnabled, kWholeDropDown | kAutoSize, "Web"},
      {13000, {}, 0, kSeparator, "", 150},
      {507, {0, 0}, 0, kCheck | kAutoSize | kShowText, "Highlight"},
      {514,
       {0, 0},
       button_state::kEnabled | button_state::kChecked,
       kDropDown | kCheck | kAutoSize | kShowText | kNoPrefix,
       "3 blocked"},
      {513, {0, 0}, button_state::kEnabled, kAutoSize | kShowText | kNoPrefix, "Save & Send"},
      // Too wide for the rest of the row: cut off, and offered by the chevron.
      {515, {0, 0}, button_state::kEnabled, kShowText, "Help", 250},
  };
  toolbar->AddButtons(buttons);
  WindowSpec field;
  field.parent = toolbar;
  field.rect = *toolbar->ButtonRect(13000);
  field.text = "glass frogs";
  Edit::Create(field);
  frame->Show();
  // Never outlives a reader that failed.
  QTimer::singleShot(60000, &application, &QApplication::quit);
  return application.exec();
}

bool Installed(const char* path) {
  return ::access(path, X_OK) == 0;
}

TEST(ToolbarAtspi, AScreenReaderReadsAndPressesTheButtons) {
  for (const char* tool : {"/usr/bin/xvfb-run", "/usr/bin/dbus-run-session",
                           "/usr/libexec/at-spi-bus-launcher", "/usr/bin/python3"}) {
    if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed (scripts/deps.sh)";
  }
  testing_support::Sandbox sandbox;
  const std::string out = sandbox.Path("atspi.txt");
  char self[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  auto session = testing_support::ChildProcess::StartProgram(
      "/usr/bin/xvfb-run",
      {"-a", "-s", "-screen 0 800x600x24", "/usr/bin/dbus-run-session", "--", "/bin/sh",
       OSTRIN_UI_TESTING_DIR "/atspi_session.sh", OSTRIN_UI_TESTING_DIR "/atspi_read_toolbar.py",
       out, self, "--child", "AtspiToolbar"});
  ASSERT_EQ(session.Wait(90000), 0);
  std::ifstream read(out);
  std::stringstream lines;
  lines << read.rdbuf();
  // In screen order: the engine menu named by its tooltip, the field with its text, the
  // disabled highlight toggle, the checked blocker count, the pressed button, the button the
  // width cuts off (not showing), and the chevron with its actions.
  EXPECT_EQ(lines.str(),
            "push button|Select a type of search|\n"
            "text|glass frogs|\n"
            "push button|Highlight|disabled\n"
            "push button|3 blocked|checked\n"
            "push button|Save & Send|\n"
            "push button|Help|hidden\n"
            "push button|More buttons|\n"
            "actions|Press,ShowMenu\n"
            "pressed\n");
}

}  // namespace
}  // namespace platform::ui
