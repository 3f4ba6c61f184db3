/*
 * Keeps last values in the registry, and past searches both there and in memory. Load fills a list
 * from the numbered values. Save first reorders the list through RecordSearch and then calls
 * Write, in that order because Write numbers the entries by position. ClearSearchHistory deletes
 * the stored keys and also empties the lists, because a list left in memory would be written back
 * whole by its next Save.
 */
#include "search/search_history.h"

#include <algorithm>

#include "config/options.h"
#include "platform/registry/registry.h"

namespace reg = platform::registry;

namespace {

constexpr std::string_view kLastValue = "LastValue";

constexpr std::string_view kHistoryPrefix = "SearchHist";

// Numbers carry no leading zeros, so the names don't sort in number order: SearchHist10 comes
// before SearchHist2 as text.
std::string HistoryValueName(std::uint32_t number) {
  return std::string(kHistoryPrefix) + std::to_string(number);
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
  // Open rather than Create, so that reading a field without history leaves no empty key behind.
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
  // An index kept here would point into the emptied list.
  chosen_.reset();
}

void SearchHistoryList::Load(std::string_view field_key, std::uint32_t size) {
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, field_key, reg::Access::kQueryValue);
  if (!key.ok()) return;
  // One pass over what is stored: a brand's history size may be far larger than the list.
  std::vector<std::pair<std::uint32_t, std::string>> stored;
  (void)key->ForEachValue(
      [&](std::string_view name, reg::ValueType type, std::span<const std::uint8_t> data) {
        const std::optional<std::uint32_t> number = reg::ValueNameNumber(name, kHistoryPrefix);
        if (!number || *number > size) return;
        if (auto text = reg::StringValueText(type, data)) stored.emplace_back(*number, *text);
      });
  // Values needn't be enumerated in number order; sorting by number puts the most recent search
  // first.
  std::sort(stored.begin(), stored.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // Appends, so a list that already has entries keeps them in front of the loaded ones.
  for (auto& [number, text] : stored) entries_.push_back(std::move(text));
}

void SearchHistoryList::Save(std::string_view field_key, std::uint32_t size,
                             std::string_view typed_text) {
  RecordSearch(typed_text);
  Write(field_key, size);
}

void SearchHistoryList::RecordSearch(std::string_view typed_text) {
  if (chosen_) {
    // Rotating only the part up to the chosen entry keeps the others in order: {a, b, c} with
    // index 2 becomes {c, a, b}, and index 0 changes nothing.
    std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(*chosen_),
                entries_.begin() + static_cast<std::ptrdiff_t>(*chosen_) + 1);
    // The index follows the entry to the front, so searching again records the same entry.
    chosen_ = 0;
    return;
  }
  if (typed_text.empty()) return;
  // Erasing before the insert leaves a single copy: searching b in {a, b} gives {b, a}.
  std::erase(entries_, typed_text);
  entries_.insert(entries_.begin(), std::string(typed_text));
}

void SearchHistoryList::Write(std::string_view field_key, std::uint32_t size) const {
  // Query access is asked for as well, since the stored values are enumerated below to find old
  // numbers.
  auto key = reg::Key::Create(reg::Hive::kCurrentUser, field_key,
                              reg::Access::kWrite | reg::Access::kQueryValue);
  if (!key.ok()) return;
  // One transaction, and the deletions only of numbers that are stored: asking for every number
  // up to a large history size would cost as much as that size.
  (void)key->ChangeValues([&](reg::ValueChanges& changes) {
    std::uint32_t number = 0;
    for (const std::string& entry : entries_)
      (void)changes.WriteString(HistoryValueName(++number), entry);
    // `number` now equals the count of entries. With six entries and a size of 5 this is 7, so no
    // stored number passes the test below and nothing is deleted.
    const std::uint32_t first_past = number + 1;
    std::vector<std::uint32_t> past;
    platform::Status read = changes.ForEachValue([&](std::string_view name, auto, auto) {
      const std::optional<std::uint32_t> stored = reg::ValueNameNumber(name, kHistoryPrefix);
      if (stored && *stored >= first_past && *stored <= size) past.push_back(*stored);
    });
    if (!read.ok()) return read;
    // Values past the list are removed only up to the field's size (the numbers above it belong
    // to no list a window would load), and only up to the first number that has none.
    std::sort(past.begin(), past.end());
    std::uint32_t next = first_past;
    for (const std::uint32_t stored : past) {
      // With two entries, a size of 5 and numbers 3 and 5 stored past the list, 3 is deleted, then
      // the missing 4 ends the loop and 5 stays.
      if (stored != next) break;
      (void)changes.DeleteValue(HistoryValueName(stored));
      ++next;
    }
    return platform::Status::Ok();
  });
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
