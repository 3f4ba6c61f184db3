#include "update/toolbar_update_check.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/test_support.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"
#include "update/registry_timer.h"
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

}  // namespace
