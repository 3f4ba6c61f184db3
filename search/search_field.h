#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "search/search_engine.h"

inline constexpr std::int32_t kFirstSearchFieldCommandId = 13000;

// The part of a search field that needs no window: its spec, its value as the query builder,
// smart matching and the word buttons see it, and its memory of past searches. The toolbar's
// field classes (text box, combo box, drop list) derive from it, add their windows and answer
// HasValue, Value and SetValue from them; the toolbar owns them in creation order.
//
// Threads: a field is used on its toolbar's window thread only.
class CSearchField {
 public:
  // Whether searches are remembered at all (the KeepSearchHistory option). Null reads the
  // process options at each search; tests give their own.
  using KeepHistoryQuery = std::function<bool()>;

  // `engine` belongs to the engine catalogue and outlives the field. `spec_index` is the spec's
  // position in engine.fields; the command identifier follows from it.
  CSearchField(const SearchEngine& engine, std::size_t spec_index,
               KeepHistoryQuery keep_history = nullptr);
  virtual ~CSearchField();
  CSearchField(const CSearchField&) = delete;
  CSearchField& operator=(const CSearchField&) = delete;

  virtual const SearchFieldSpec& Spec() const { return spec_; }
  virtual int OnDropDown() { return 0; }
  virtual std::string Tooltip() const { return spec_.flybyhelp; }
  virtual bool IsRequired() const { return spec_.required; }
  virtual bool HasValue() const = 0;
  virtual std::string Value() const = 0;
  virtual void SetValue(std::string_view value) = 0;
  // `address` with this field's value put in (see Substitute in search/substitute.h).
  virtual std::string Substitute(std::string_view address) const;
  virtual bool HasFocus() const { return false; }
  virtual bool TakeFocus() { return false; }
  // Called right after this field's Substitute in a search: saves the last value when the spec
  // asks for it, the field has a value and searches are remembered. A text field with a history
  // also saves its list (SearchHistoryList::Save).
  virtual void AfterSearch();
  virtual void ClearFieldHistory() {}
  // "<History key>\<engine id>-<field name>".
  virtual std::string HistoryKey() const;
  // Writes Value() as "LastValue" of the field's key; registry failures are silent.
  virtual void SaveLastValue();
  // The stored "LastValue", or "" when the key or the value is missing or unreadable.
  virtual std::string LoadLastValue() const;

  const SearchEngine& engine() const { return *engine_; }
  std::size_t specIndex() const { return spec_index_; }
  std::int32_t commandId() const {
    return kFirstSearchFieldCommandId + static_cast<std::int32_t>(spec_index_);
  }

 protected:
  bool KeepSearchHistory() const;

 private:
  const SearchEngine* engine_ = nullptr;
  std::size_t spec_index_ = 0;
  SearchFieldSpec spec_;
  KeepHistoryQuery keep_history_;
};
