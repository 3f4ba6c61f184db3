#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "search/search_field.h"
#include "search/search_history.h"

// A search field without a window for tests and benchmarks: a typed text, and when the spec has
// a history size, a history list chosen from as the text box with history does.
class FakeSearchField : public CSearchField {
 public:
  FakeSearchField(
      const SearchEngine& engine, std::size_t spec_index, std::string value = "",
      KeepHistoryQuery keep_history = [] { return true; })
      : CSearchField(engine, spec_index, std::move(keep_history)), typed_(std::move(value)) {}

  bool HasValue() const override { return !Value().empty(); }
  std::string Value() const override {
    if (auto chosen = history_.chosen()) return history_.entries()[*chosen];
    return typed_;
  }
  void SetValue(std::string_view value) override {
    typed_ = value;
    history_.Choose(std::nullopt);
  }
  bool TakeFocus() override {
    ++focus_taken;
    return true;
  }
  void AfterSearch() override {
    ++searches;
    CSearchField::AfterSearch();
    if (Spec().historysize > 0 && KeepSearchHistory())
      history_.Save(HistoryKey(), Spec().historysize, typed_);
  }
  void ClearFieldHistory() override { history_.Clear(); }

  // What the field's creation does for a text box with history.
  void LoadHistory() { history_.Load(HistoryKey(), Spec().historysize); }
  SearchHistoryList& history() { return history_; }

  int focus_taken = 0;
  int searches = 0;

 private:
  std::string typed_;
  SearchHistoryList history_;
};
