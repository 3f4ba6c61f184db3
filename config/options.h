#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sync/named_mutex.h"

// The toolbar-wide user options, kept in the user's registry under
// OptionsKeyPath("Options"). Members start at the built-in defaults; the brand configuration
// replaces some with the brand's defaults before the first load, and loads only override what
// the registry holds and passes each value's check.
struct Options {
  // One ShowBtn<id> value per content button, in the buttons' order.
  struct ButtonShown {
    std::string id;
    bool shown = false;
  };

  std::string tid;
  bool RunInitialSetup = true;
  bool ShownForFirstTime = true;
  bool ShowButtonText = true;
  bool ShowHighlightButton = true;
  bool ShowPopupBlockerButton = true;
  bool ShowEmailPageButton = true;
  bool ShowWordSearchButtons = true;
  bool ShowSeparators = true;
  bool KeepSearchHistory = true;
  std::string DefaultSearchId;
  std::string MyZip;
  std::uint32_t MyBirthMonth = 0;  // 0 = not set, else 1 to 12
  std::uint32_t MyBirthDay = 0;    // 0 = not set, else 1 to 31
  bool PopupBlockingEnabled = true;
  bool PlaySoundWhenPopupBlocked = true;
  bool FlashCursorWhenPopupBlocked = true;
  bool AllowPopupsOnSecurePages = true;
  std::string BlockedPopupSoundFilename;
  bool FirstBlockedPopupMessageShown = false;
  bool TickerAsButtonOnly = false;
  std::uint32_t TickerSize = 2;             // 1 small, 2 medium, 3 large
  std::uint32_t TickerSpeed = 2;            // 1 slow, 2 medium, 3 fast
  std::uint32_t TickerScrollDirection = 1;  // 1 horizontal, 2 vertical
  bool TickerOpenInNewWindow = false;
  bool ShowHeadlineDescriptions = true;
  std::string TickerSelectedFeedUrl;
  bool TickerScrollingEnabled = true;
  bool DiscoverNewFeeds = true;
  bool CycleFeeds = false;
  std::uint32_t CycleFeedInterval = 2;  // never 0
  std::vector<ButtonShown> ShowBtn;

  // The ShowBtn value of button `id`, or `fallback` when there is no such button.
  bool IsButtonShown(std::string_view id, bool fallback = false) const;
};

// "Software\<company>\<product>\<subkey>" with the words of strings 4099 and 4100.
std::string OptionsKeyPath(std::string_view subkey);

// The options of one process, behind one lock: a load in one window never interleaves with a
// save or a read in another, and Snapshot answers values of one moment. Every member may be
// called from any thread. Registry failures are silent (the values stay as they were).
class UserOptions {
 public:
  UserOptions() = default;
  UserOptions(const UserOptions&) = delete;
  UserOptions& operator=(const UserOptions&) = delete;

  // Replaces every value, and remembers the address of the first brand feed (empty: none), which
  // a load takes for TickerSelectedFeedUrl when the registry has no usable value. Called by the
  // brand configuration once per process, before the first load.
  void ResetToDefaults(const Options& defaults, std::string first_brand_feed_url);

  // Reads every option from the registry: the booleans and ShowBtn values user-then-machine,
  // then the other values from the user's Options key only; out-of-range numbers are refused
  // (birth month and day become 0, the ticker numbers and the cycle interval keep their value).
  void Load();
  // Writes every option to the user's Options key, Version (string 4096) first, whether or not it
  // changed. Nothing is written when the key cannot be created or opened for writing.
  void Save() const;

  Options Snapshot() const;
  // Runs `change` on the values under the lock. The caller saves when it wants the change kept.
  template <typename Change>
  void Update(Change&& change) {
    std::lock_guard lock(mutex_);
    change(values_);
  }

 private:
  mutable std::mutex mutex_;
  Options values_;
  std::string first_brand_feed_url_;
};

// The options of this process. Created on first use; lives until exit.
UserOptions& ProcessOptions();
void LoadOptions();  // ProcessOptions().Load()
void SaveOptions();  // ProcessOptions().Save()

// The named mutex "<band CLSID>_Options" (string 4101), created on first use through
// CreateNamedMutex and kept for the process; null when it cannot be had (callers go on
// without it, as CLockMutex allows). Guards the engine catalogue load across processes.
platform::sync::NamedMutex* OptionsMutex();
