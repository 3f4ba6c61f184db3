#include "search/search_history.h"

#include <algorithm>

#include "host/options.h"
#include "platform/registry/registry.h"

namespace reg = platform::registry;

namespace {

constexpr std::string_view kLastValue = "LastValue";

std::string HistoryValueName(std::uint32_t number) {
  return "SearchHist" + std::to_string(number);
}

}  // namespace

std::string HistoryKeyPath() {
  return OptionsKeyPath("History");
}

std::string FieldHistoryKeyPath(std::string_view engine_id, std::string_view field_name) {
  std::string path = HistoryKeyPath();
  path.append("\\").append(engine_id).append("-").append(field_name);
  return path;
}

std::string ReadLastValue(std::string_view field_key) {
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, field_key, reg::Access::kQueryValue);
  if (!key.ok()) return std::string();
  return key->ReadString(kLastValue).value_or(std::string());
}

void WriteLastValue(std::string_view field_key, std::string_view value) {
  auto key = reg::Key::Create(reg::Hive::kCurrentUser, field_key, reg::Access::kWrite);
  if (key.ok()) (void)key->WriteString(kLastValue, value);
}

void SearchHistoryList::Choose(std::optional<std::size_t> index) {
  chosen_ = index && *index < entries_.size() ? index : std::nullopt;
}

void SearchHistoryList::Clear() {
  entries_.clear();
  chosen_.reset();
}

void SearchHistoryList::Load(std::string_view field_key, std::uint32_t size) {
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, field_key, reg::Access::kQueryValue);
  if (!key.ok()) return;
  for (std::uint32_t number = 1; number <= size; ++number) {
    auto entry = key->ReadString(HistoryValueName(number));
    if (entry.ok()) entries_.push_back(std::move(*entry));
  }
}

void SearchHistoryList::Save(std::string_view field_key, std::uint32_t size,
                             std::string_view typed_text) {
  RecordSearch(typed_text);
  Write(field_key, size);
}

void SearchHistoryList::RecordSearch(std::string_view typed_text) {
  if (chosen_) {
    std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(*chosen_),
                entries_.begin() + static_cast<std::ptrdiff_t>(*chosen_) + 1);
    chosen_ = 0;
    return;
  }
  if (typed_text.empty()) return;
  std::erase(entries_, typed_text);
  entries_.insert(entries_.begin(), std::string(typed_text));
}

void SearchHistoryList::Write(std::string_view field_key, std::uint32_t size) const {
  auto key = reg::Key::Create(reg::Hive::kCurrentUser, field_key, reg::Access::kWrite);
  if (!key.ok()) return;
  std::uint32_t number = 0;
  for (const std::string& entry : entries_)
    (void)key->WriteString(HistoryValueName(++number), entry);
  // Values past the list are removed only up to the field's size; the numbers above it belong
  // to no list a window would load.
  for (++number; number <= size; ++number) {
    if (!key->DeleteValue(HistoryValueName(number)).ok()) break;
  }
}

void DeleteSearchHistory() {
  (void)reg::DeleteTree(reg::Hive::kCurrentUser, HistoryKeyPath());
}

void ClearSearchHistory(std::span<CSearchField* const> fields,
                        const std::function<void()>& refresh_search_state) {
  DeleteSearchHistory();
  for (CSearchField* field : fields) field->ClearFieldHistory();
  if (refresh_search_state) refresh_search_state();
}
