// The toolbar window's update hooks on the Trevant brand, its update addresses pointed at a
// fixture server: the CheckForUpdates command and the offer it brings.

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/named_commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/static_control.h"
#include "testing/http_server/http_server.h"
#include "toolbar/search_bar_fixture.h"
#include "update/update_check_dlg.h"

namespace search_bar_testing {
namespace {

class SearchBarUpdateTest : public SearchBarTest {
 protected:
  void SetUp() override {
    SearchBarTest::SetUp();
    server_.Route("/update.xml", [this](const testing_support::HttpRequest&) {
      std::lock_guard lock(mutex_);
      return testing_support::HttpResponse::Text(200, document_, "application/xml");
    });
    ASSERT_TRUE(server_.Start());
    std::string settings = testing_support::ReadFile(folder_ + "settings.xml");
    const std::string entity = "\"http://127.0.0.1:8631\"";
    ASSERT_NE(settings.find(entity), std::string::npos);
    settings.replace(settings.find(entity), entity.size(), "\"" + server_.Url("") + "\"");
    WriteBrandFile("settings.xml", settings);
  }
  void TearDown() override {
    toolbar_.reset();
    SearchBarTest::TearDown();
  }

  // The real toolbar window, with every hook its own.
  CSearchBar& MakeRealToolbar() {
    brand_ = std::make_unique<BrandConfiguration>(folder_);
    brand_->Read(options_);
    engines_.Load(folder_, nullptr);
    ui::Window* frame = ui::test::MakeFrame(nullptr, {0, 0, 900, 28});
    frame_ = frame->handle();
    toolbar_ = std::make_unique<CSearchBar>(band_, brand_.get(), &options_, &engines_);
    EXPECT_TRUE(toolbar_->Create(*frame));
    ui::ProcessPendingMessages();
    return *toolbar_;
  }
  void Answer(std::string document) {
    std::lock_guard lock(mutex_);
    document_ = std::move(document);
  }
  // The busy dialog the check stands behind: left to end by itself once the answer is in. Answers
  // whether `dialog` was that one.
  static bool LetTheCheckFinish(ui::Dialog& dialog) {
    if (dialog.Control<ui::ProgressBar>(CUpdateCheckDlg::kBusyBar) == nullptr) return false;
    EXPECT_TRUE(
        ui::RunMessageLoopUntil([&] { return dialog.IsEnded(); }, std::chrono::seconds(10)));
    return true;
  }
  void CheckCommand() {
    ui::SendMessage(toolbar_->handle(),
                    {ui::msg::kCommand, ui::PackCommand(kCmdCheckForUpdates, 0), 0});
    ui::ProcessPendingMessages();
  }

  testing_support::HttpServer server_;
  std::mutex mutex_;
  std::string document_;
  std::unique_ptr<CSearchBar> toolbar_;
};

TEST_F(SearchBarUpdateTest, CheckCommandAsksTheManualAddressAndSaysUpToDate) {
  CSearchBar& toolbar = MakeRealToolbar();
  Answer("<toolbarupdate><update version=\"\"/></toolbarupdate>");
  auto handler = std::make_shared<ui::ScriptedModalHandler>();
  std::vector<ui::MessageBoxRequest> boxes;
  handler->message_box = [&](const ui::MessageBoxRequest& request) {
    boxes.push_back(request);
    return ui::kIdOk;
  };
  handler->dialog = [](ui::Dialog& dialog) { EXPECT_TRUE(LetTheCheckFinish(dialog)); };
  ui::ScopedModalHandler scoped(handler);

  CheckCommand();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Your toolbar is up to date.");
  EXPECT_EQ(boxes[0].caption, "Check for Updates");
  EXPECT_EQ(boxes[0].icon, ui::MessageBoxIcon::kInformation);
  EXPECT_EQ(boxes[0].owner, toolbar.handle());
  ASSERT_EQ(server_.Requests().size(), 1u);
  EXPECT_NE(server_.Requests()[0].query.find("manual=1"), std::string::npos);
}

TEST_F(SearchBarUpdateTest, OfferShowsItsDialogAndTellMeMoreOpensItsPageInTheBrowser) {
  MakeRealToolbar();
  // A required upgrade: its dialog has no page area, which needs the web engine.
  Answer("<toolbarupdate><update version=\"9.0.0.0\" hotfix=\"true\" installurl=\"" +
         server_.Url("/install") + "\" moreinfourl=\"" + server_.Url("/more") +
         "\"/></toolbarupdate>");
  auto handler = std::make_shared<ui::ScriptedModalHandler>();
  int dialogs = 0, boxes = 0;
  handler->dialog = [&](ui::Dialog& dialog) {
    if (LetTheCheckFinish(dialog)) return;
    ++dialogs;
    dialog.Press(247);
  };
  handler->message_box = [&](const ui::MessageBoxRequest&) {
    ++boxes;
    return ui::kIdOk;
  };
  ui::ScopedModalHandler scoped(handler);

  CheckCommand();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(boxes, 0) << "an offer is the check's answer";
  EXPECT_EQ(band_.navigations, std::vector<std::string>{server_.Url("/more")});
  EXPECT_EQ(band_.new_windows, std::vector<bool>{false});
}

}  // namespace
}  // namespace search_bar_testing
