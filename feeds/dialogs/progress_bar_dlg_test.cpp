#include "feeds/dialogs/progress_bar_dlg.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/static_control.h"
#include "platform/ui/testing/qt_application_environment.h"

namespace ui = platform::ui;
using namespace std::chrono_literals;

namespace {

std::set<std::string> Urls(const std::vector<CFeedListEntry>& entries) {
  std::set<std::string> urls;
  for (const auto& entry : entries) urls.insert(entry.Url);
  return urls;
}

// Addresses ending in "feed" are feeds; the rest fail.
std::optional<CFeedListEntry> ProbeByName(const std::string& address) {
  if (address.size() < 4 || address.substr(address.size() - 4) != "feed") return std::nullopt;
  return CFeedListEntry{address, "Feed " + address, 60, false, ""};
}

class ProgressBarDlgTest : public ::testing::Test {
 protected:
  ProgressBarDlgTest() : scoped_(handler_) {}
  std::shared_ptr<ui::ScriptedModalHandler> handler_ = std::make_shared<ui::ScriptedModalHandler>();
  ui::ScopedModalHandler scoped_;
};

TEST_F(ProgressBarDlgTest, ProbesEveryCandidateOnceAndClosesWhenAllAreDone) {
  std::vector<std::string> candidates;
  for (int i = 0; i < 23; ++i)
    candidates.push_back("http://127.0.0.1/" + std::to_string(i) + (i % 3 == 0 ? "feed" : "page"));
  std::mutex mutex;
  std::vector<std::string> probed;
  std::atomic<int> concurrent{0};
  std::atomic<int> most_concurrent{0};
  auto probe = [&](const std::string& address) {
    const int now = ++concurrent;
    int seen = most_concurrent.load();
    while (now > seen && !most_concurrent.compare_exchange_weak(seen, now)) {
    }
    std::this_thread::sleep_for(2ms);
    {
      std::lock_guard lock(mutex);
      probed.push_back(address);
    }
    --concurrent;
    return ProbeByName(address);
  };
  int range_end = -1;
  int final_position = -1;
  bool ended = false;
  handler_->dialog = [&](ui::Dialog& dialog) {
    auto* bar = dialog.Control<ui::ProgressBar>(CProgressBarDlg::kProgressBar);
    ASSERT_NE(bar, nullptr);
    ended = ui::RunMessageLoopUntil([&] { return dialog.IsEnded(); }, 10s);
    final_position = bar->Position();
    bar->SetPosition(1000);
    range_end = bar->Position();
  };
  const auto found = CProgressBarDlg::Run(nullptr, candidates, probe);
  ASSERT_TRUE(ended);
  EXPECT_EQ(final_position, 23);
  EXPECT_EQ(range_end, 23);
  std::sort(probed.begin(), probed.end());
  std::vector<std::string> expected = candidates;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(probed, expected);
  EXPECT_LE(most_concurrent.load(), CProgressBarDlg::kThreads);
  std::set<std::string> feeds;
  for (const auto& c : candidates) {
    if (ProbeByName(c)) feeds.insert(c);
  }
  EXPECT_EQ(Urls(found), feeds);
}

TEST_F(ProgressBarDlgTest, CancelKeepsTheFeedsFoundSoFar) {
  // The first two feeds answer at once; every other probe waits until the test lets it go.
  auto gate = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
  auto open = std::make_shared<bool>(false);
  auto probe = [gate, open](const std::string& address) -> std::optional<CFeedListEntry> {
    if (address.find("/fast") == std::string::npos) {
      std::unique_lock lock(gate->first);
      gate->second.wait_for(lock, 10s, [&] { return *open; });
      return CFeedListEntry{address, "late", 60, false, ""};
    }
    return ProbeByName(address);
  };
  std::vector<std::string> candidates = {"http://127.0.0.1/fast1feed", "http://127.0.0.1/slow1",
                                         "http://127.0.0.1/fast2feed", "http://127.0.0.1/slow2",
                                         "http://127.0.0.1/slow3",     "http://127.0.0.1/slow4",
                                         "http://127.0.0.1/slow5",     "http://127.0.0.1/slow6"};
  int result = 0;
  handler_->dialog = [&](ui::Dialog& dialog) {
    auto* bar = dialog.Control<ui::ProgressBar>(CProgressBarDlg::kProgressBar);
    EXPECT_TRUE(ui::RunMessageLoopUntil([&] { return bar->Position() == 2; }, 10s));
    EXPECT_TRUE(dialog.Press(ui::kIdCancel));
    result = dialog.result();
  };
  const auto found = CProgressBarDlg::Run(nullptr, candidates, probe);
  EXPECT_EQ(result, ui::kIdCancel);
  EXPECT_EQ(Urls(found),
            (std::set<std::string>{"http://127.0.0.1/fast1feed", "http://127.0.0.1/fast2feed"}));
  // The waiting probes finish after the dialog went; what they find is dropped.
  {
    std::lock_guard lock(gate->first);
    *open = true;
  }
  gate->second.notify_all();
}

TEST_F(ProgressBarDlgTest, NoCandidatesShowNothing) {
  bool shown = false;
  handler_->dialog = [&](ui::Dialog&) { shown = true; };
  EXPECT_TRUE(CProgressBarDlg::Run(nullptr, {}, &ProbeByName).empty());
  EXPECT_FALSE(shown);
}

TEST(ProgressBarSharedDataTest, CancelStopsTakingAndDropsLateFinds) {
  CProgressBarSharedData shared({"a", "b", "c"});
  EXPECT_EQ(shared.TakePending(), "a");
  EXPECT_TRUE(shared.FinishProbe(CFeedListEntry{"a", "A", 60, false, ""}));
  EXPECT_EQ(shared.TakePending(), "b");
  EXPECT_EQ(shared.progress().done, 1u);
  EXPECT_FALSE(shared.progress().finished);
  EXPECT_EQ(Urls(shared.Cancel()), (std::set<std::string>{"a"}));
  EXPECT_FALSE(shared.FinishProbe(CFeedListEntry{"b", "B", 60, false, ""}));
  EXPECT_EQ(shared.TakePending(), std::nullopt);
  EXPECT_EQ(Urls(shared.Cancel()), (std::set<std::string>{"a"}));
}

}  // namespace
