/*
 * Keeps the popup lists, history and count in memory and moves them to and from the registry. The
 * public methods hold mutex_ for their whole run and hand shared steps to the Locked helpers,
 * which take no lock themselves. AllowHost and BlockHost change memory only and need SaveSiteLists
 * after them, while the AndSave pair re-reads, changes and writes in one call. Brand defaults are
 * merged after a load, and the block list decides which of them stay out.
 */
#include "popup/popup_lists.h"

#include <algorithm>

#include "config/options.h"
#include "platform/registry/registry.h"
#include "popup/numbered_values.h"

namespace reg = platform::registry;

namespace {

// The block list uses the same value prefix; only the separate key keeps the two apart.
constexpr std::string_view kHistoryPrefix = "Blocked";
constexpr std::string_view kCountValue = "BlockedPopupCount";

}  // namespace

PopupListKeys DefaultPopupListKeys() {
  return {OptionsKeyPath("Options\\Whitelist"), OptionsKeyPath("Options\\Blacklist"),
          OptionsKeyPath("PopupBlockerHistory"), OptionsKeyPath("Options")};
}

PopupLists::PopupLists(PopupListKeys keys)
    : keys_(std::move(keys)),
      allow_list_(keys_.allow_list, "Allowed"),
      block_list_(keys_.block_list, "Blocked") {}

void PopupLists::SetBrandDefaults(std::vector<std::string> defaults) {
  std::lock_guard lock(mutex_);
  brand_defaults_ = std::move(defaults);
}

void PopupLists::ReloadSiteLists() {
  std::lock_guard lock(mutex_);
  allow_list_.Load();
  block_list_.Load();
  MergeBrandDefaultsLocked();
}

// The caller holds mutex_, which is not recursive. Each default is tested against the list as it
// grows, so one that appears twice is appended once.
void PopupLists::MergeBrandDefaultsLocked() {
  for (const std::string& domain : brand_defaults_) {
    if (!allow_list_.Contains(domain) && !block_list_.Contains(domain)) {
      allow_list_.Append(domain);
    }
  }
}

bool PopupLists::AllowHostAndSave(std::string_view host) {
  std::lock_guard lock(mutex_);
  // Loaded before the merge below, which consults it: a stale copy could bring back a default that
  // another process has since blocked.
  block_list_.Load();
  bool allowed = false;
  bool added = false;
  allow_list_.Modify([&](CDomainList& allow) {
    MergeBrandDefaultsLocked();
    allowed = allow.Contains(host);
    // Already allowed: nothing is saved, as after a plain reload.
    if (allowed || host.empty()) return false;
    allow.Append(std::string(host));
    allowed = added = true;
    return true;
  });
  // A host that was already allowed leaves the stored block list untouched.
  if (added) {
    block_list_.Modify([&](CDomainList& block) {
      // For news.example.org this also removes a blocked default example.org. The merge above has
      // already run, so that default rejoins the allow list only at the next reload.
      block.RemoveMatching(host);
      return true;
    });
  }
  return allowed;
}

void PopupLists::BlockHostAndSave(std::string_view host) {
  std::lock_guard lock(mutex_);
  // The block list first: the defaults merged into the allow list are those on neither list,
  // and a default that the block adds to the block list matches `host`, so it would be taken
  // off the allow list again anyway.
  block_list_.Modify([&](CDomainList& block) {
    for (const std::string& domain : brand_defaults_) {
      // With the default example.org and the host news.example.org, example.org is what enters the
      // block list.
      if (DomainMatches(domain, host) && !block.Contains(domain)) block.Append(domain);
    }
    return true;
  });
  allow_list_.Modify([&](CDomainList& allow) {
    MergeBrandDefaultsLocked();
    allow.RemoveMatching(host);
    return true;
  });
}

void PopupLists::SaveSiteLists() {
  std::lock_guard lock(mutex_);
  allow_list_.Save();
  block_list_.Save();
}

void PopupLists::AllowHost(std::string_view host) {
  std::lock_guard lock(mutex_);
  block_list_.RemoveMatching(host);
  // Appended without a Contains test, so allowing the same host twice stores it twice.
  allow_list_.Append(std::string(host));
}

void PopupLists::BlockHost(std::string_view host) {
  std::lock_guard lock(mutex_);
  allow_list_.RemoveMatching(host);
  // Only brand defaults enter the block list: it exists so that the next reload does not merge
  // them back onto the allow list.
  for (const std::string& domain : brand_defaults_) {
    if (DomainMatches(domain, host) && !block_list_.Contains(domain)) block_list_.Append(domain);
  }
}

bool PopupLists::IsHostAllowed(std::string_view host) const {
  std::lock_guard lock(mutex_);
  return allow_list_.Contains(host);
}

void PopupLists::LoadBlockedHistory() {
  std::lock_guard lock(mutex_);
  LoadHistoryLocked();
}

void PopupLists::SaveBlockedHistory() {
  std::lock_guard lock(mutex_);
  SaveNumberedValues(keys_.history, kHistoryPrefix, history_);
}

void PopupLists::LoadBlockedCount() {
  std::lock_guard lock(mutex_);
  LoadCountLocked();
}

void PopupLists::SaveBlockedCount() {
  std::lock_guard lock(mutex_);
  SaveCountLocked();
}

void PopupLists::ClearBlockedCount() {
  std::lock_guard lock(mutex_);
  count_ = 0;
  SaveCountLocked();
}

void PopupLists::RecordBlockedHost(std::string_view host) {
  std::lock_guard lock(mutex_);
  if (!host.empty()) {
    // Re-read first so that sites recorded by other processes meanwhile survive.
    LoadHistoryLocked();
    // Erasing before the insert makes a repeated host move instead of appearing twice. With 20
    // entries stored, a new host makes 21 and the resize drops the last, the oldest.
    std::erase(history_, host);
    history_.insert(history_.begin(), std::string(host));
    if (history_.size() > kBlockedHistoryLimit) history_.resize(kBlockedHistoryLimit);
    SaveNumberedValues(keys_.history, kHistoryPrefix, history_);
  }
  // Re-read so that popups counted by other processes are kept: a stored 10 becomes 11 whatever
  // this process held before.
  LoadCountLocked();
  ++count_;
  SaveCountLocked();
}

std::vector<std::string> PopupLists::AllowedSites() const {
  std::lock_guard lock(mutex_);
  return allow_list_.entries();
}

std::vector<std::string> PopupLists::BlockedSites() const {
  std::lock_guard lock(mutex_);
  return block_list_.entries();
}

std::vector<std::string> PopupLists::BlockedHistory() const {
  std::lock_guard lock(mutex_);
  return history_;
}

std::uint32_t PopupLists::BlockedCount() const {
  std::lock_guard lock(mutex_);
  return count_;
}

void PopupLists::LoadHistoryLocked() {
  history_ = LoadNumberedValues(keys_.history, kHistoryPrefix);
}

void PopupLists::LoadCountLocked() {
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, keys_.options, reg::Access::kRead);
  if (key) (void)key->ReadDword(kCountValue, &count_);
}

void PopupLists::SaveCountLocked() const {
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, keys_.options,
                            reg::Access::kQueryValue | reg::Access::kSetValue);
  if (key) (void)key->WriteDword(kCountValue, count_);
}

PopupLists& ProcessPopupLists() {
  // Initialised once even if several threads arrive together, and never deleted, so no destructor
  // runs at exit while a thread still uses the lists.
  static PopupLists* lists = new PopupLists(DefaultPopupListKeys());
  return *lists;
}
