#pragma once

// A toolbar window on the window system for tests: the Trevant brand copied into a sandbox's
// user data folder, a band stand-in that records what the toolbar asks of it (and fills the
// toolbar placeholders as the band does), a fake browser for status text and page facts, and a
// toolbar whose test seams record that they were reached.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/brand_configuration.h"
#include "config/data_folders.h"
#include "config/options.h"
#include "platform/browser/fake/fake_browser.h"
#include "platform/browser/fake/fake_web.h"
#include "platform/com/object.h"
#include "platform/time/clock.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/test_support.h"
#include "search/engine_catalogue.h"
#include "search/fake_search_field.h"
#include "search/toolbar_placeholders.h"
#include "testing/sandbox.h"
#include "toolbar/search_bar.h"

namespace search_bar_testing {

namespace ui = platform::ui;
namespace com = platform::com;
using platform::browser::fake::FakeBrowser;
using platform::browser::fake::FakeWeb;

class FakeBand : public CSearchBarHost {
 public:
  explicit FakeBand(UserOptions& options) : options_(options) {}
  void NavigateBrowser(const std::string& url, bool new_window) override {
    navigations.push_back(FillPlaceholders(url, options_.Snapshot()));
    new_windows.push_back(new_window);
  }
  void NotifyBandInfoChanged() override { ++band_info_changes; }
  void FieldFocusChanged(ui::WindowHandle field) override { focused = field; }
  com::ComPtr<platform::browser::WebBrowser> Browser() override {
    return com::ComPtr<platform::browser::WebBrowser>(browser.get());
  }

  std::vector<std::string> navigations;
  std::vector<bool> new_windows;
  int band_info_changes = 0;
  ui::WindowHandle focused = ui::WindowHandle::kNone;
  com::ComPtr<FakeBrowser> browser;

 private:
  UserOptions& options_;
};

// Records each test seam of the window by name (with its argument where it has one) instead of
// opening the dialog, page or process behind it.
class RecordingSearchBar : public CSearchBar {
 public:
  using CSearchBar::CSearchBar;
  using CSearchBar::set_last_word_button_id;

  // Puts `fields` in place of what the engine built.
  void ReplaceFields(std::vector<std::unique_ptr<CSearchField>> fields) {
    owned_fields() = std::move(fields);
    SyncFieldPointers();
  }

  std::vector<std::string> calls;
  std::string primary_value;  // what the primary field holds once fields are built
  bool settings_ask_feed_info = false;
  int ticker_items = 0;  // feed menu identifiers 15000 .. 15000 + ticker_items - 1

 protected:
  void RebuildFields(const SearchEngine* engine) override {
    calls.push_back("RebuildFields:" + engine->id);
    owned_fields().clear();
    for (std::size_t i = 0; i < engine->fields.size(); ++i) {
      owned_fields().push_back(std::make_unique<FakeSearchField>(
          *engine, i, engine->fields[i].primary ? primary_value : ""));
    }
    SyncFieldPointers();
  }
  void ToggleHighlight(int code) override { Record("ToggleHighlight:" + std::to_string(code)); }
  void FindNextInPage(const std::string& word) override { Record("FindNextInPage:" + word); }
  bool ShowSettingsSheet(int page) override {
    Record("ShowSettingsSheet:" + std::to_string(page));
    return settings_ask_feed_info;
  }
  void ShowAboutBox() override { Record("ShowAboutBox"); }
  void Uninstall() override { Record("Uninstall"); }
  void CheckForUpdates() override { Record("CheckForUpdates"); }
  void ClearSearchHistory() override { Record("ClearSearchHistory"); }
  void SetHomePage() override { Record("SetHomePage"); }
  void SetAutoSearch() override { Record("SetAutoSearch"); }
  void SetSearchBar() override { Record("SetSearchBar"); }
  void ToggleTickerEnabled() override { Record("ToggleTickerEnabled"); }
  void AddHeadlines() override { Record("AddHeadlines"); }
  void ShowMyContent(bool rebuild) override { Record(rebuild ? "ShowMyContent" : "ReShow"); }
  bool TickerMenuCommand(int command) override {
    if (command >= kFirstTickerMenuId + ticker_items) return false;
    Record("TickerMenuCommand:" + std::to_string(command));
    return true;
  }
  void CheckExpiredFeeds() override { Record("CheckExpiredFeeds"); }
  void CycleFeedsStep() override { Record("CycleFeedsStep"); }

 private:
  void Record(std::string call) { calls.push_back(std::move(call)); }
};

// The Trevant brand as the band finds it: files in the user data folder, read into a brand
// configuration and options of this test's own, and the engine catalogue loaded.
class SearchBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = UserDataFolder().value_or("");
    ASSERT_FALSE(folder_.empty());
    std::filesystem::create_directories(folder_);
    for (const auto& entry :
         std::filesystem::directory_iterator(testing_support::SourceDir() + "/brand/trevant")) {
      std::filesystem::copy_file(entry.path(), folder_ + entry.path().filename().string());
    }
    web_ = std::make_shared<FakeWeb>();
    band_.browser = com::MakeObject<FakeBrowser>(FakeBrowser::Options{web_, {}, {}, {}});
  }
  void TearDown() override {
    bar_.reset();
    if (frame_ != ui::WindowHandle::kNone) ui::DestroyWindow(frame_);
  }

  // Replaces a brand file before the toolbar is made.
  void WriteBrandFile(const std::string& name, const std::string& content) {
    testing_support::WriteFile(folder_ + name, content);
  }

  // Reads the brand and makes the toolbar in a frame standing in for the reflector window; runs
  // what creation posted (the start-up engine choice).
  // `adjust` changes the options after the brand's defaults are in, as a user's choices do.
  RecordingSearchBar& MakeToolbar(const std::string& primary_value = "",
                                  const std::function<void(Options&)>& adjust = {}) {
    brand_ = std::make_unique<BrandConfiguration>(folder_);
    brand_->Read(options_);
    if (adjust) options_.Update(adjust);
    engines_.Load(folder_, nullptr);
    ui::Window* frame = ui::test::MakeFrame(nullptr, {0, 0, 900, 28});
    frame_ = frame->handle();
    bar_ = std::make_unique<RecordingSearchBar>(band_, brand_.get(), &options_, &engines_);
    bar_->primary_value = primary_value;
    EXPECT_TRUE(bar_->Create(*frame));
    frame->Show();
    ui::ProcessPendingMessages();
    return *bar_;
  }

  ui::Toolbar& Bar() { return *bar_->toolbar(); }

  std::vector<int> Commands() {
    std::vector<int> ids;
    for (int i = 0; i < Bar().ButtonCount(); ++i) ids.push_back(Bar().ButtonAt(i)->command);
    return ids;
  }

  void Command(int id, int code = 0) {
    ui::SendMessage(bar_->handle(), {ui::msg::kCommand, ui::PackCommand(id, code), 0});
    ui::ProcessPendingMessages();
  }

  std::string Tooltip(int command) {
    ui::TooltipTextRequest request;
    request.header.code = ui::notify_code::kTooltipText;
    request.command = command;
    ui::SendMessage(bar_->handle(),
                    {ui::msg::kNotify, 0, reinterpret_cast<ui::LParam>(&request.header)});
    return request.text;
  }

  testing_support::Sandbox sandbox_;
  std::string folder_;
  std::shared_ptr<FakeWeb> web_;
  UserOptions options_;
  FakeBand band_{options_};
  std::unique_ptr<BrandConfiguration> brand_;
  EngineCatalogue engines_;
  ui::WindowHandle frame_ = ui::WindowHandle::kNone;
  std::unique_ptr<RecordingSearchBar> bar_;
};

// Answers every menu the toolbar opens through a script: records what was shown and picks the
// item `choose` names (0: none).
struct MenuScript {
  struct Shown {
    std::vector<std::string> texts;  // top level, separators as "-"
    std::uint32_t flags = 0;
    ui::Point point;
  };
  std::vector<Shown> shown;
  std::function<int(ui::MenuTracking&)> choose;

  std::shared_ptr<ui::ScriptedModalHandler> Handler() {
    auto handler = std::make_shared<ui::ScriptedModalHandler>();
    handler->menu = [this](ui::MenuTracking& tracking) {
      Shown entry{{}, tracking.flags(), tracking.point()};
      for (const auto& item : tracking.menu().items()) {
        entry.texts.push_back(item.kind == ui::MenuItem::Kind::kSeparator ? "-" : item.text);
      }
      shown.push_back(entry);
      return choose ? choose(tracking) : 0;
    };
    return handler;
  }
};

}  // namespace search_bar_testing
