#include "update/installer_download_dlg.h"

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/paths.h"
#include "platform/fs/file_system.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/static_control.h"
#include "platform/ui/test_support.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"
#include "update/update_offer_dialog.h"
#include "update/update_test_support.h"

namespace {

namespace ui = platform::ui;
using testing_support::HttpRequest;
using testing_support::HttpResponse;
using update_testing::WasAsked;
using update_testing::Watchdog;

// SHA-256 of "abc": a digest no installer here has.
constexpr const char* kOtherDigest =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
constexpr std::uintptr_t kTimerId = 7;
constexpr auto kLimit = std::chrono::seconds(10);

class InstallerDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_.UseOwnTempFolder();
    marker_ = sandbox_.Path("installed");
    script_ = "#!/bin/sh\nprintf '%s' \"$0\" > '" + marker_ + ".part'\nmv '" + marker_ +
              ".part' '" + marker_ + "'\n";
    // The first half comes at once; the rest only once the gate is open. A gate still closed
    // after 10 s breaks the body off, so that the download fails instead of hanging the test.
    server_.Route("/setup", [this](const HttpRequest&) {
      HttpResponse response;
      response.headers.emplace_back("Content-Type", "application/octet-stream");
      response.stream_length = static_cast<long long>(script_.size());
      response.stream = [this](testing_support::HttpStreamWriter& writer) {
        const std::string_view body = script_;
        if (!writer.Write(body.substr(0, body.size() / 2))) return;
        for (int i = 0; i < 200 && !gate_open_.load(); ++i) {
          if (!writer.Pause(50)) return;
        }
        if (gate_open_.load()) (void)writer.Write(body.substr(body.size() / 2));
      };
      return response;
    });
    ASSERT_TRUE(server_.Start());
    testing_support::WriteFile(sandbox_.Path("script"), script_);
    digest_ = FileSha256(sandbox_.Path("script"));
    ASSERT_TRUE(IsSha256Text(digest_));
    handler_->message_box = [this](const ui::MessageBoxRequest& request) {
      boxes_.push_back(request.text);
      return ui::kIdOk;
    };
  }

  UpdateOffer Offer(const std::string& path, std::string digest) const {
    UpdateOffer offer;
    offer.version = "2.0.0.0";
    offer.hotfix = true;
    offer.installurl = server_.Url(path);
    offer.installsha256 = std::move(digest);
    offer.document_url = server_.Url("/update.xml");
    return offer;
  }
  int InstallerFilesLeft() const {
    auto found = platform::fs::FindEntries(platform::TempDir(), "ubi*");
    return found ? static_cast<int>(found->size()) : 0;
  }
  bool WaitForMarker() const {
    return ui::RunMessageLoopUntil([this] { return platform::fs::IsFile(marker_); }, kLimit);
  }

  testing_support::Sandbox sandbox_;
  testing_support::HttpServer server_;
  std::string marker_, script_, digest_;
  std::atomic<bool> gate_open_{false};
  std::shared_ptr<ui::ScriptedModalHandler> handler_ = std::make_shared<ui::ScriptedModalHandler>();
  ui::ScopedModalHandler scoped_{handler_};
  std::vector<std::string> boxes_;
};

// The window's own timer opens the gate, so the installer can only arrive if the window's thread
// goes on handling messages while it downloads; the program runs after the whole of it came.
TEST_F(InstallerDownloadTest, TheWindowKeepsWorkingWhileTheInstallerArrivesThenItRuns) {
  const int before = InstallerFilesLeft();
  bool asked_before_timer = false, ran_before_timer = true;
  ui::test::RecordingHandler recorder;
  recorder.answer = [&](ui::Window& window,
                        const ui::Message& message) -> std::optional<ui::MessageResult> {
    if (message.id != ui::msg::kTimer || message.wparam != kTimerId) return std::nullopt;
    if (!WasAsked(server_, "/setup")) return 0;  // not downloading yet: wait for the next tick
    (void)window.KillTimer(kTimerId);
    asked_before_timer = true;
    ran_before_timer = platform::fs::IsFile(marker_);
    gate_open_ = true;
    return 0;
  };
  ui::test::ScopedWindow owner(ui::test::MakeFrame(&recorder));
  ui::FindWindow(owner.handle())->SetTimer(kTimerId, std::chrono::milliseconds(20));

  std::string caption;
  bool bar = false, cancel_button = false, ended_by_itself = false;
  handler_->dialog = [&](ui::Dialog& dialog) {
    caption = dialog.Text();
    bar = dialog.Control<ui::ProgressBar>(CInstallerDownloadDlg::kBusyBar) != nullptr;
    cancel_button = dialog.Control<ui::Window>(ui::kIdCancel) != nullptr;
    EXPECT_TRUE(ui::RenderWindow(dialog).SavePng(ui::testing::ArtifactsDir() +
                                                 "/update_download_dialog.png"));
    // A person waits for the dialog; Enter does not pass for the end of the download.
    dialog.Dispatch({ui::msg::kCommand, ui::PackCommand(ui::kIdOk, 0), 0});
    ended_by_itself = ui::RunMessageLoopUntil([&] { return dialog.IsEnded(); }, kLimit);
  };
  ActOnOfferAnswer(CUpdateOfferDlg::kUpdateNow, Offer("/setup", digest_), owner.handle(), {});

  EXPECT_TRUE(asked_before_timer) << "the window's timer was not handled during the download";
  EXPECT_FALSE(ran_before_timer);
  EXPECT_TRUE(ended_by_itself);
  EXPECT_EQ(caption, "Trevant Toolbar");
  EXPECT_TRUE(bar);
  EXPECT_TRUE(cancel_button);
  EXPECT_TRUE(boxes_.empty());
  ASSERT_TRUE(WaitForMarker());
  const std::string ran_as = testing_support::ReadFile(marker_);
  EXPECT_NE(ran_as.find("/ubi"), std::string::npos) << ran_as;
  (void)platform::fs::DeleteFile(ran_as);
  EXPECT_EQ(InstallerFilesLeft(), before);
}

// However the download ends without a verified program, its file is gone and nothing runs;
// a cancelled one ends at once, even on a server that never answers, and says nothing.
TEST_F(InstallerDownloadTest, CancelCloseAndABadDigestLeaveNothingAndStartNothing) {
  enum class Act { kWait, kCancel, kCloseOwner };
  struct Case {
    const char* name;
    const char* path;
    std::string digest;
    Act act;
    std::vector<std::string> boxes;
  } cases[] = {
      {"cancelled while the server hangs", "/hang", digest_, Act::kCancel, {}},
      {"owner closed while the server hangs", "/hang", digest_, Act::kCloseOwner, {}},
      {"cancelled halfway through", "/setup", digest_, Act::kCancel, {}},
      {"another program's digest",
       "/setup",
       kOtherDigest,
       Act::kWait,
       {"The update could not be verified, so it was not installed.  Please try again later."}},
  };
  const int before = InstallerFilesLeft();
  for (const Case& c : cases) {
    server_.ClearRequests();
    boxes_.clear();
    gate_open_ = c.act == Act::kWait;
    ui::Window* frame = ui::test::MakeFrame();
    ui::test::ScopedWindow owner(frame);
    handler_->dialog = [&](ui::Dialog& dialog) {
      const bool asked = ui::RunMessageLoopUntil([&] { return WasAsked(server_, c.path); }, kLimit);
      EXPECT_TRUE(asked) << c.name;
      if (c.act == Act::kCancel) {
        EXPECT_TRUE(dialog.Press(ui::kIdCancel)) << c.name;
      }
      if (c.act == Act::kCloseOwner) ui::DestroyWindow(owner.handle());
      if (c.act == Act::kWait) {
        EXPECT_TRUE(ui::RunMessageLoopUntil([&] { return dialog.IsEnded(); }, kLimit)) << c.name;
      }
    };
    Watchdog watchdog(kLimit, [this] { server_.Stop(); });
    ActOnOfferAnswer(CUpdateOfferDlg::kUpdateNow, Offer(c.path, c.digest), frame->handle(), {});
    EXPECT_FALSE(watchdog.Disarm()) << c.name << ": the download did not stop";
    EXPECT_EQ(boxes_, c.boxes) << c.name;
    EXPECT_EQ(InstallerFilesLeft(), before) << c.name;
  }
  // Nothing ran: the marker never appears (a started program writes it within milliseconds).
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(platform::fs::IsFile(marker_));
}

// Offers that must not be fetched are refused before any dialog shows.
TEST_F(InstallerDownloadTest, AnOfferThatMustNotBeFetchedShowsNoDialog) {
  bool dialog_shown = false;
  handler_->dialog = [&](ui::Dialog&) { dialog_shown = true; };
  UpdateOffer foreign = Offer("/setup", digest_);
  foreign.installurl = "http://127.0.0.2:" + std::to_string(server_.port()) + "/setup";
  EXPECT_EQ(CInstallerDownloadDlg::Run(nullptr, foreign), InstallerOutcome::kForeignAddress);
  EXPECT_EQ(CInstallerDownloadDlg::Run(nullptr, Offer("/setup", "")), InstallerOutcome::kNoDigest);
  EXPECT_FALSE(dialog_shown);
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
