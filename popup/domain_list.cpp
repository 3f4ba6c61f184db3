#include "popup/domain_list.h"

#include <algorithm>

#include "platform/base/text.h"
#include "popup/numbered_values.h"

namespace {

// The one rule, on texts whose ASCII letters are lowered already.
bool FoldedMatches(std::string_view folded_entry, std::string_view folded_host) {
  return folded_host.ends_with(folded_entry);
}

}  // namespace

bool DomainMatches(std::string_view entry, std::string_view host) {
  return FoldedMatches(platform::AsciiLower(entry), platform::AsciiLower(host));
}

CDomainList::CDomainList(std::string key_path, std::string value_prefix)
    : key_path_(std::move(key_path)), value_prefix_(std::move(value_prefix)) {}

void CDomainList::Load() {
  entries_ = LoadNumberedValues(key_path_, value_prefix_);
  Refold();
}

void CDomainList::Modify(const std::function<bool(CDomainList&)>& change) {
  ModifyNumberedValues(key_path_, value_prefix_, entries_, [&] {
    Refold();
    return change(*this);
  });
}

void CDomainList::Refold() {
  folded_.clear();
  folded_.reserve(entries_.size());
  for (const std::string& entry : entries_) folded_.push_back(platform::AsciiLower(entry));
}

void CDomainList::Save() const {
  SaveNumberedValues(key_path_, value_prefix_, entries_);
}

bool CDomainList::Contains(std::string_view host) const {
  const std::string folded_host = platform::AsciiLower(host);
  const std::string_view view = folded_host;
  return std::any_of(folded_.begin(), folded_.end(),
                     [view](const std::string& entry) { return FoldedMatches(entry, view); });
}

void CDomainList::RemoveMatching(std::string_view host) {
  const std::string folded_host = platform::AsciiLower(host);
  const std::string_view view = folded_host;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (FoldedMatches(folded_[i], view)) continue;
    if (kept != i) {
      entries_[kept] = std::move(entries_[i]);
      folded_[kept] = std::move(folded_[i]);
    }
    ++kept;
  }
  entries_.resize(kept);
  folded_.resize(kept);
}

void CDomainList::Append(std::string entry) {
  folded_.push_back(platform::AsciiLower(entry));
  entries_.push_back(std::move(entry));
}
