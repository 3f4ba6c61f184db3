#include "update/toolbar_update_check.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/registry_timer.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/static_control.h"
#include "platform/ui/test_support.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"
#include "update/update_check_dlg.h"
#include "update/update_test_support.h"

namespace {

namespace ui = platform::ui;
using update_testing::WasAsked;
using update_testing::Watchdog;

// What the module's unload does: a check waiting on a server that never answers gives up, its
// thread is joined, and it offers nothing; a check started afterwards runs as usual.
TEST(AutomaticUpdateCheck, StoppingEndsACheckThatHangsOnTheServer) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.Route("/update.xml", [](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(
        200, "<r><update version=\"3.0.0.0\" hotfix=\"true\"/></r>", "application/xml");
  });
  ASSERT_TRUE(server.Start());
  ui::test::RecordingHandler recorder;
  recorder.answer = [](ui::Window&, const ui::Message& message) {
    return message.id == kUpdateAvailableMessage ? std::optional<ui::MessageResult>(0)
                                                 : std::nullopt;
  };
  ui::test::ScopedWindow window(ui::test::MakeFrame(&recorder));
  UpdateCheckSettings hanging{server.Url("/hang"), server.Url("/manual.xml"), "1.0.0.0",
                              "2026122201", sandbox.DataDir() + "/"};

  ASSERT_TRUE(StartAutomaticUpdateCheck(window.handle(), hanging));
  ASSERT_TRUE(
      ui::RunMessageLoopUntil([&] { return WasAsked(server, "/hang"); }, std::chrono::seconds(10)));
  Watchdog watchdog(std::chrono::seconds(10), [&server] { server.Stop(); });
  EXPECT_EQ(StopAutomaticUpdateChecks(), 1u);
  EXPECT_FALSE(watchdog.Disarm()) << "the check held on until the server let it go";
  ui::ProcessPendingMessages();
  EXPECT_TRUE(recorder.Of(kUpdateAvailableMessage).empty());
  EXPECT_TRUE(IsRegistryTimerDue(kUpdateSnoozeTimer)) << "a stopped check renews no snooze";

  UpdateCheckSettings answering = hanging;
  answering.automatic_url = server.Url("/update.xml");
  ASSERT_TRUE(StartAutomaticUpdateCheck(window.handle(), answering));
  EXPECT_TRUE(ui::RunMessageLoopUntil([&] { return !recorder.Of(kUpdateAvailableMessage).empty(); },
                                      std::chrono::seconds(10)));
  // The check goes on to renew the snooze; it must be done before the sandbox goes.
  (void)StopAutomaticUpdateChecks();
}

constexpr std::uintptr_t kTimerId = 7;
constexpr auto kLimit = std::chrono::seconds(10);

class ManualUpdateCheckTest : public ::testing::Test {
 protected:
  struct Box {
    std::string text, caption;
    ui::WindowHandle owner;
  };

  void SetUp() override {
    server_.Route("/current.xml", [](const testing_support::HttpRequest&) {
      return testing_support::HttpResponse::Text(200, "<r><update version=\"\"/></r>",
                                                 "application/xml");
    });
    server_.Route("/offer.xml", [](const testing_support::HttpRequest&) {
      return testing_support::HttpResponse::Text(
          200, "<r><update version=\"3.0.0.0\" hotfix=\"true\"/></r>", "application/xml");
    });
    ASSERT_TRUE(server_.Start());
    handler_->message_box = [this](const ui::MessageBoxRequest& request) {
      boxes_.push_back({request.text, request.caption, request.owner});
      return ui::kIdOk;
    };
    recorder_.answer = [this](ui::Window& window,
                              const ui::Message& message) -> std::optional<ui::MessageResult> {
      if (message.id == kUpdateAvailableMessage) {
        offers_.push_back(reinterpret_cast<const UpdateOffer*>(message.lparam)->version);
        return 0;
      }
      if (message.id != ui::msg::kTimer || message.wparam != kTimerId) return std::nullopt;
      if (WasAsked(server_, "/hang")) ++ticks_while_asked_;
      (void)window;
      return 0;
    };
  }

  UpdateCheckSettings Settings(const std::string& manual_path) const {
    return {server_.Url("/automatic.xml"), server_.Url(manual_path), "1.0.0.0", "2026122201",
            sandbox_.DataDir() + "/"};
  }

  testing_support::Sandbox sandbox_;
  testing_support::HttpServer server_;
  std::shared_ptr<ui::ScriptedModalHandler> handler_ = std::make_shared<ui::ScriptedModalHandler>();
  ui::ScopedModalHandler scoped_{handler_};
  ui::test::RecordingHandler recorder_;
  std::vector<Box> boxes_;
  std::vector<std::string> offers_;
  int ticks_while_asked_ = 0;
};

// While the service keeps silent the window's thread goes on handling its timer behind the busy
// dialog; Cancel, or the window going away, ends the check at once and nothing shows afterwards.
TEST_F(ManualUpdateCheckTest, ASilentServiceLeavesTheWindowWorkingAndCancelShowsNothing) {
  enum class Act { kCancel, kCloseWindow };
  for (const Act act : {Act::kCancel, Act::kCloseWindow}) {
    server_.ClearRequests();
    ticks_while_asked_ = 0;
    ui::test::ScopedWindow window(ui::test::MakeFrame(&recorder_));
    ui::FindWindow(window.handle())->SetTimer(kTimerId, std::chrono::milliseconds(20));
    bool bar = false, cancel_button = false, ticked = false;
    handler_->dialog = [&](ui::Dialog& dialog) {
      bar = dialog.Control<ui::ProgressBar>(CUpdateCheckDlg::kBusyBar) != nullptr;
      cancel_button = dialog.Control<ui::Window>(ui::kIdCancel) != nullptr;
      EXPECT_EQ(dialog.Text(), "Trevant Toolbar");
      if (act == Act::kCancel) {
        EXPECT_TRUE(ui::RenderWindow(dialog).SavePng(ui::testing::ArtifactsDir() +
                                                     "/update_check_dialog.png"));
      }
      ticked = ui::RunMessageLoopUntil([&] { return ticks_while_asked_ >= 3; }, kLimit);
      if (act == Act::kCancel) {
        EXPECT_TRUE(dialog.Press(ui::kIdCancel));
      }
      if (act == Act::kCloseWindow) ui::DestroyWindow(window.handle());
    };
    Watchdog watchdog(kLimit, [this] { server_.Stop(); });
    RunManualUpdateCheck(window.handle(), Settings("/hang"));
    EXPECT_FALSE(watchdog.Disarm()) << "the check held on until the server let it go";
    ui::ProcessPendingMessages();
    EXPECT_TRUE(ticked) << "the window's timer was not handled while the service was asked";
    EXPECT_TRUE(bar);
    EXPECT_TRUE(cancel_button);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(offers_.empty());
    EXPECT_TRUE(IsRegistryTimerDue(kUpdateSnoozeTimer)) << "a cancelled check renews no snooze";
  }
}

// An answer closes the dialog by itself (Enter does not) and then shows what it always showed,
// owned by the window: the offer, the up-to-date box or the unavailable box.
TEST_F(ManualUpdateCheckTest, AnAnswerShowsItsBoxOrOfferOnceTheDialogHasClosed) {
  struct Case {
    const char* path;
    std::vector<std::string> boxes;
    std::vector<std::string> offers;
  } cases[] = {
      {"/current.xml", {"Your toolbar is up to date."}, {}},
      {"/missing.xml", {"Update information unavailable.  Please try again later."}, {}},
      {"/offer.xml", {}, {"3.0.0.0"}},
  };
  ui::test::ScopedWindow window(ui::test::MakeFrame(&recorder_));
  for (const Case& c : cases) {
    boxes_.clear();
    offers_.clear();
    bool ended_by_itself = false, shown_while_open = true;
    handler_->dialog = [&](ui::Dialog& dialog) {
      dialog.Dispatch({ui::msg::kCommand, ui::PackCommand(ui::kIdOk, 0), 0});
      ended_by_itself = ui::RunMessageLoopUntil([&] { return dialog.IsEnded(); }, kLimit);
      shown_while_open = !boxes_.empty() || !offers_.empty();
    };
    RunManualUpdateCheck(window.handle(), Settings(c.path));
    EXPECT_TRUE(ended_by_itself) << c.path;
    EXPECT_FALSE(shown_while_open) << c.path;
    std::vector<std::string> texts;
    for (const Box& box : boxes_) {
      texts.push_back(box.text);
      EXPECT_EQ(box.caption, "Check for Updates") << c.path;
      EXPECT_EQ(box.owner, window.handle()) << c.path;
    }
    EXPECT_EQ(texts, c.boxes) << c.path;
    EXPECT_EQ(offers_, c.offers) << c.path;
  }
}

}  // namespace
