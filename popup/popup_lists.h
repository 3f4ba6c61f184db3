#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "popup/domain_list.h"

// Where the popup blocker's data lies in the current user's registry (paths relative to the
// hive). Other toolbar instances read the same keys and value names.
struct PopupListKeys {
  std::string allow_list;  // values Allowed1, Allowed2, ...
  std::string block_list;  // values Blocked1, Blocked2, ...
  std::string history;     // values Blocked1 (newest), Blocked2, ...
  std::string options;     // holds the REG_DWORD BlockedPopupCount
};

// The keys under the toolbar's option root: Options\Whitelist, Options\Blacklist,
// PopupBlockerHistory and Options.
PopupListKeys DefaultPopupListKeys();

// The most sites the blocked history keeps.
inline constexpr std::size_t kBlockedHistoryLimit = 20;

// The popup blocker's process-wide data: the allow list (with the brand's defaults merged in),
// the block list (brand defaults the user blocked, so that a reload does not merge them back),
// the brand's default allow list, the history of sites where popups were blocked (newest first)
// and the count of blocked popups.
//
// Several browser processes of one user share the registry keys without a lock between them:
// changes re-read the data first and are written at once, and the last writer wins. Within the
// process every member may be called from any browser window's thread; one mutex keeps the
// in-memory copies whole while one window reloads and another decides. Registry failures are
// silent: the previous values stay.
class PopupLists {
 public:
  explicit PopupLists(PopupListKeys keys);
  PopupLists(const PopupLists&) = delete;
  PopupLists& operator=(const PopupLists&) = delete;

  // The `domain` of each allow element of the brand configuration, in document order. Set once
  // at start-up, before the first ReloadSiteLists; it lives only in memory.
  void SetBrandDefaults(std::vector<std::string> defaults);

  // Loads both lists, then appends to the allow list (in memory; the next save writes it) every
  // brand default that neither list already contains.
  void ReloadSiteLists();
  // Saves the allow list, then the block list.
  void SaveSiteLists();
  // Takes `host` off the block list (every matching entry) and appends it to the allow list.
  void AllowHost(std::string_view host);
  // Takes every matching entry off the allow list and puts each brand default that matches
  // `host` on the block list (once). The host itself never enters the block list. In memory
  // only; SaveSiteLists writes it.
  void BlockHost(std::string_view host);
  // The blocker's "allow this site", each list read and written in one transaction of its key:
  // the block list re-read, the allow list re-read with the brand defaults merged as
  // ReloadSiteLists merges them; unless the allow list contains `host` already, `host` is
  // appended to it and taken off the block list, and both are saved (the allow list first).
  // Answers whether `host` is allowed now (false only for an empty host not on the list).
  bool AllowHostAndSave(std::string_view host);
  // The blocker's "block this site": both lists re-read as ReloadSiteLists does, BlockHost, both
  // saved, each list in one transaction of its key.
  void BlockHostAndSave(std::string_view host);
  // The allow list contains `host`. Touches memory only: fit for the new-window decision.
  bool IsHostAllowed(std::string_view host) const;

  void LoadBlockedHistory();
  void SaveBlockedHistory();
  // Reads BlockedPopupCount; a missing key or value, or one that is not a REG_DWORD, leaves the
  // count as it was.
  void LoadBlockedCount();
  // Writes the count into the existing Options key; does nothing while that key does not exist.
  void SaveBlockedCount();
  // Sets the count to 0 and saves it.
  void ClearBlockedCount();

  // The registry work of one blocked popup: re-reads the history, moves `host` to its front
  // (exact, case-sensitive comparison), keeps the newest kBlockedHistoryLimit and saves it;
  // then re-reads, increments and saves the count. An empty host changes only the count.
  void RecordBlockedHost(std::string_view host);

  // Copies of the in-memory data as it stands.
  std::vector<std::string> AllowedSites() const;
  std::vector<std::string> BlockedSites() const;
  std::vector<std::string> BlockedHistory() const;
  std::uint32_t BlockedCount() const;

 private:
  void LoadHistoryLocked();
  void MergeBrandDefaultsLocked();
  void LoadCountLocked();
  void SaveCountLocked() const;

  const PopupListKeys keys_;
  mutable std::mutex mutex_;
  CDomainList allow_list_;
  CDomainList block_list_;
  std::vector<std::string> brand_defaults_;
  std::vector<std::string> history_;
  std::uint32_t count_ = 0;
};

// The lists of this process, on DefaultPopupListKeys(). Created on first use; lives until exit.
PopupLists& ProcessPopupLists();
