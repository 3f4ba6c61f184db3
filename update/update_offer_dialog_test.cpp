/*
 * Drives the offer dialog and the automatic check without a user: a scripted modal handler records
 * what the dialog shows and presses one button. The first test runs each button of both dialog
 * kinds and reads the snooze back from the registry; the second feeds answers to ActOnOfferAnswer
 * and watches the navigation callback and the message boxes. The last serves an update document
 * from a local server and lets the offer reach a window through its message loop. Each test works
 * in a Sandbox, because the snooze is kept in the registry.
 */
#include "update/update_offer_dialog.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "config/registry_timer.h"
#include "platform/registry/registry.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/test_support.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"
#include "update/toolbar_update_check.h"

namespace {

namespace ui = platform::ui;
namespace reg = platform::registry;

// A missing key and a missing value both give nullopt, so a test that expects no snooze passes
// whether or not the options key was created.
std::optional<std::string> SnoozeDuration() {
  auto key =
      reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kQueryValue);
  if (!key) return std::nullopt;
  auto text = key->ReadString("UpdateSnoozeUntil_duration");
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Sets no digest, which the refusal of "Update now" further down depends on.
UpdateOffer MakeOffer(bool hotfix) {
  UpdateOffer offer;
  offer.version = "2.0.0.0";
  offer.installurl = "http://127.0.0.1:1/install";
  offer.moreinfourl = "http://127.0.0.1:1/moreinfo";
  offer.hotfix = hotfix;
  offer.document_url = "http://127.0.0.1:1/update.xml";
  return offer;
}

// Presses `button` in the dialog shown and records what the dialog showed.
struct Answering {
  // The lambda captures `this`, so the object has to stay in place and outlive every dialog run
  // with its handler. `handler` is already built here, since member initialisers run before the
  // constructor body.
  explicit Answering(int button) {
    handler->dialog = [this, button](ui::Dialog& dialog) {
      caption = dialog.Text();
      for (int id : {1001, 1002, 1003}) {
        if (ui::Window* text = dialog.Control<ui::Window>(id)) texts.push_back(text->Text());
      }
      // Probing in this order fixes the order of `buttons`: an ordinary offer gives {1, 3, 247}
      // and a hotfix {1, 2, 247}.
      for (int id : {1, 2, 3, 247}) {
        if (dialog.Control<ui::Window>(id) != nullptr) buttons.push_back(id);
      }
      EXPECT_TRUE(ui::RenderWindow(dialog).SavePng(
          ui::testing::ArtifactsDir() + "/update_" +
          (dialog.Control<ui::Window>(3) ? "offer" : "required") + "_dialog.png"));
      // Pressing comes last because it answers the dialog; caption, texts, buttons and picture
      // must be taken while it still stands.
      dialog.Press(button);
    };
  }
  std::shared_ptr<ui::ScriptedModalHandler> handler = std::make_shared<ui::ScriptedModalHandler>();
  std::string caption;
  std::vector<std::string> texts;
  std::vector<int> buttons;
};

TEST(UpdateOfferDialog, AnswersAndTheSnoozesTheySet) {
  // The eighth digit of the expected text counts days: "Tell me more" gives 1 and "Remind me
  // again" gives 7. nullopt means that the answer must leave no snooze, as with each hotfix
  // answer.
  struct Case {
    bool hotfix;
    int button;
    std::optional<std::string> snooze;
  } cases[] = {
      {false, CUpdateOfferDlg::kUpdateNow, std::nullopt},
      {false, CUpdateOfferDlg::kTellMeMore, "00000001000000"},
      {false, CUpdateOfferDlg::kRemindLater, "00000007000000"},
      {true, CUpdateOfferDlg::kUpdateNow, std::nullopt},
      {true, CUpdateOfferDlg::kTellMeMore, std::nullopt},
      {true, CUpdateOfferDlg::kCancel, std::nullopt},
  };
  for (const Case& c : cases) {
    // A new sandbox for each case keeps snoozes apart: the seven days set by the third case would
    // otherwise still be there when the fourth expects none.
    testing_support::Sandbox sandbox;
    Answering answering(c.button);
    ui::ScopedModalHandler scoped(answering.handler);
    std::vector<std::string> pages;
    const int result = CUpdateOfferDlg::Run(
        nullptr, MakeOffer(c.hotfix),
        [&](ui::Window&, const ui::Rect& area, const std::string& url) -> std::shared_ptr<void> {
          EXPECT_EQ(area, (ui::Rect{16, 64, 544, 394}));
          pages.push_back(url);
          return nullptr;
        });
    const std::string label = std::to_string(c.hotfix) + "/" + std::to_string(c.button);
    EXPECT_EQ(result, c.button) << label;
    EXPECT_EQ(SnoozeDuration(), c.snooze) << label;
    EXPECT_EQ(answering.caption, "Trevant Toolbar") << label;
    if (c.hotfix) {
      EXPECT_EQ(answering.buttons, (std::vector<int>{1, 2, 247})) << label;
      EXPECT_EQ(answering.texts.front(), "Toolbar Upgrade Required");
      EXPECT_TRUE(pages.empty());
    } else {
      EXPECT_EQ(answering.buttons, (std::vector<int>{1, 3, 247})) << label;
      EXPECT_EQ(answering.texts.front(), "An update for the Trevant Toolbar is now available.");
      EXPECT_EQ(pages, std::vector<std::string>{"http://127.0.0.1:1/moreinfo"});
    }
  }
}

TEST(UpdateOfferDialog, TellMeMoreOpensThePageAndAnUnverifiedUpdateIsRefusedAloud) {
  testing_support::Sandbox sandbox;
  auto handler = std::make_shared<ui::ScriptedModalHandler>();
  std::vector<std::string> boxes;
  handler->message_box = [&](const ui::MessageBoxRequest& request) {
    boxes.push_back(request.text);
    return ui::kIdOk;
  };
  ui::ScopedModalHandler scoped(handler);
  std::vector<std::string> opened;
  const auto navigate = [&](const std::string& url) { opened.push_back(url); };

  ActOnOfferAnswer(CUpdateOfferDlg::kTellMeMore, MakeOffer(false), ui::WindowHandle::kNone,
                   navigate);
  EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1:1/moreinfo"});
  ActOnOfferAnswer(CUpdateOfferDlg::kRemindLater, MakeOffer(false), ui::WindowHandle::kNone,
                   navigate);
  ActOnOfferAnswer(CUpdateOfferDlg::kCancel, MakeOffer(true), ui::WindowHandle::kNone, navigate);
  // Still one address, from "Tell me more" alone: the other two answers neither navigate nor show
  // a message.
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(boxes.empty());

  // The offer carries no digest: nothing is fetched or run, and the user is told.
  ActOnOfferAnswer(CUpdateOfferDlg::kUpdateNow, MakeOffer(true), ui::WindowHandle::kNone, navigate);
  EXPECT_EQ(boxes, std::vector<std::string>{
                       "The update could not be verified, so it was not installed.  Please try "
                       "again later."});
  EXPECT_EQ(opened.size(), 1u);
}

// The automatic check of a new toolbar window: the offer arrives as the window's message while
// the checking thread waits, and a running snooze starts no check at all.
TEST(AutomaticUpdateCheck, OfferArrivesAtTheWindowUnlessSnoozed) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.Route("/update.xml", [&](const testing_support::HttpRequest&) {
    return testing_support::HttpResponse::Text(
        200, "<r><update version=\"3.0.0.0\" hotfix=\"true\"/></r>", "application/xml");
  });
  ASSERT_TRUE(server.Start());
  UpdateCheckSettings settings{server.Url("/update.xml"), server.Url("/manual.xml"), "1.0.0.0",
                               "2026122201", sandbox.DataDir() + "/"};

  ui::test::RecordingHandler recorder;
  std::vector<UpdateOffer> offers;
  recorder.answer = [&](ui::Window&,
                        const ui::Message& message) -> std::optional<ui::MessageResult> {
    if (message.id != kUpdateAvailableMessage) return std::nullopt;
    // Copies the offer during the message, since the pointer belongs to the sender and need not
    // outlive the answer.
    offers.push_back(*reinterpret_cast<const UpdateOffer*>(message.lparam));
    return 0;
  };
  // Declared after the recorder and the list it fills, so the window is destroyed first and cannot
  // send messages to a handler that is gone.
  ui::test::ScopedWindow window(ui::test::MakeFrame(&recorder));

  ASSERT_TRUE(StartAutomaticUpdateCheck(window.handle(), settings));
  // The offer is only delivered while this thread pumps messages; the ten seconds turn a lost
  // offer into a failure instead of a hang.
  ASSERT_TRUE(ui::RunMessageLoopUntil([&] { return !offers.empty(); }, std::chrono::seconds(10)));
  EXPECT_EQ(offers[0].version, "3.0.0.0");
  EXPECT_TRUE(offers[0].hotfix);
  // The check renews the snooze once the window has answered; wait for it, then a new window
  // starts nothing.
  ASSERT_TRUE(ui::RunMessageLoopUntil([] { return !IsRegistryTimerDue(kUpdateSnoozeTimer); },
                                      std::chrono::seconds(10)));
  // Drops the requests of the first check, so that anything listed afterwards could only come from
  // the second start.
  server.ClearRequests();
  EXPECT_FALSE(StartAutomaticUpdateCheck(window.handle(), settings));
  ui::ProcessPendingMessages();
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
