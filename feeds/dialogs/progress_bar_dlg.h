#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "feeds/list/feed_list_entry.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

// What the progress dialog and its probing threads share, under one lock: the addresses still
// to probe (taken from the front), the feeds found (in the order the probes finished), the
// probes under way, the failures, the cancel flag and the dialog's window. Held through
// shared_ptr by the dialog and each thread; the last one to let go destroys it, so threads that
// are still fetching when the dialog closes finish safely.
class CProgressBarSharedData {
 public:
  explicit CProgressBarSharedData(std::vector<std::string> pending);
  virtual ~CProgressBarSharedData() = default;
  CProgressBarSharedData(const CProgressBarSharedData&) = delete;
  CProgressBarSharedData& operator=(const CProgressBarSharedData&) = delete;

  // The next address, counted as under way; nothing when none is left or the search was
  // cancelled.
  std::optional<std::string> TakePending();
  // Ends a probe: the feed (or a failure) is counted and the dialog told, unless the search was
  // cancelled meanwhile; then false and nothing is kept.
  bool FinishProbe(std::optional<CFeedListEntry> found);
  // Sets the cancel flag and answers the feeds found so far.
  std::vector<CFeedListEntry> Cancel();

  struct Progress {
    std::size_t done = 0;   // found plus failed
    bool finished = false;  // nothing pending and nothing under way
  };
  Progress progress() const;
  void set_dialog(platform::ui::WindowHandle dialog);
  std::size_t total() const { return total_; }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> pending_;
  std::size_t next_ = 0;
  std::size_t total_ = 0;
  std::vector<CFeedListEntry> found_;
  std::size_t under_way_ = 0;
  std::size_t failed_ = 0;
  bool cancelled_ = false;
  platform::ui::WindowHandle dialog_ = platform::ui::WindowHandle::kNone;
};

// The progress dialog of a page search: five threads probe the candidate addresses while the bar
// follows the finished probes; the dialog closes by itself (result 1) when all are done, or on
// Cancel (2). Either way the feeds found so far are the result.
//
// Threads: Run on the GUI thread; `probe` runs on the probing threads (several at once) and may
// block (it fetches); it must not touch windows.
class CProgressBarDlg : public platform::ui::WindowHandler {
 public:
  static constexpr int kProgressBar = 267;
  static constexpr platform::ui::MessageId kProgressMessage = 0x8005;
  static constexpr int kThreads = 5;

  // The entry made of an address that is a feed, nothing for one that is not.
  using Probe = std::function<std::optional<CFeedListEntry>(const std::string& address)>;

  // Shows nothing and finds nothing for no candidates.
  static std::vector<CFeedListEntry> Run(platform::ui::Window* owner,
                                         std::vector<std::string> candidates, Probe probe);

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  CProgressBarDlg(std::shared_ptr<CProgressBarSharedData> shared, Probe probe);
  void StartThreads();

  std::shared_ptr<CProgressBarSharedData> shared_;
  Probe probe_;
};
