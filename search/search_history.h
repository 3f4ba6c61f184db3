#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_field.h"

// Last values and past searches of the search fields, in the current user's registry below the
// History key, one key per engine and field:
//   <History key>\<engine id>-<field name>   "LastValue"      the value at its last search
//                                            "SearchHist1".. past searches, most recent first
// Several windows and processes read and write the same keys without a lock; the last writer
// wins. Every registry failure is silent: nothing is read, or nothing is written.

// OptionsKeyPath("History").
std::string HistoryKeyPath();
// HistoryKeyPath() + "\" + engine_id + "-" + field_name.
std::string FieldHistoryKeyPath(std::string_view engine_id, std::string_view field_name);

// "LastValue" of the key at `field_key`, or "" when the key or value is missing or not text.
std::string ReadLastValue(std::string_view field_key);
// Creates the key when needed and writes "LastValue".
void WriteLastValue(std::string_view field_key, std::string_view value);

// The list of past searches behind a text field's drop-down, and which entry is chosen in it.
// The window mirrors it. During one window's life the list may grow past the field's history
// size; all its entries are written back, and only loading keeps to the size.
//
// Threads: one list belongs to one field and is used on its window thread.
class SearchHistoryList {
 public:
  const std::vector<std::string>& entries() const { return entries_; }
  std::optional<std::size_t> chosen() const { return chosen_; }
  // Chooses entry `index` (an index past the end chooses nothing).
  void Choose(std::optional<std::size_t> index);
  void Clear();

  // Appends "SearchHist1" to "SearchHist<size>" of the key, skipping missing or unreadable
  // numbers. Reads the store whatever KeepSearchHistory says.
  void Load(std::string_view field_key, std::uint32_t size);

  // Records a search and writes the whole list back: with no entry chosen, a non-empty
  // `typed_text` goes on top and its equal entries elsewhere go; with an entry chosen, that entry
  // moves to the top and stays chosen. Then entries are written as SearchHist1.., and the
  // numbers after the last one written are deleted up to `size`, stopping at the first that
  // cannot be deleted (usually a missing one).
  void Save(std::string_view field_key, std::uint32_t size, std::string_view typed_text);

 private:
  void RecordSearch(std::string_view typed_text);
  void Write(std::string_view field_key, std::uint32_t size) const;

  std::vector<std::string> entries_;
  std::optional<std::size_t> chosen_;
};

// Deletes the History key with every field's key below it.
void DeleteSearchHistory();

// The "clear the list of previous searches" command and the effect of KeepSearchHistory being
// off: deletes the History key, empties every field's list (ClearFieldHistory), then runs
// `refresh_search_state`.
void ClearSearchHistory(std::span<CSearchField* const> fields,
                        const std::function<void()>& refresh_search_state);
