#pragma once

#include <memory>

#include "search/fields/search_edit.h"
#include "search/fields/search_edit_with_history.h"
#include "search/fields/toolbar_search_field.h"

// A text field: a plain text box when the spec keeps no history, else a text box with the past
// searches in its drop-down. A field with persistlast starts with its last searched value (or
// empty), never with its default value.
class CSearchFieldTextbox : public CToolbarSearchField {
 public:
  using CToolbarSearchField::CToolbarSearchField;

  bool Create(int position) override;
  void Reposition() override;
  bool HasValue() const override { return !Value().empty(); }
  std::string Value() const override;
  void SetValue(std::string_view value) override;
  bool HasFocus() const override;
  bool TakeFocus() override;
  void AfterSearch() override;
  void ClearFieldHistory() override;

  // The window in use (the history box when the spec keeps history), or null before Create.
  CFieldWindow* InnerWindow() const;
  CSearchEditWithHistory* HistoryBox() const { return with_history_.get(); }

 private:
  std::unique_ptr<CSearchEdit> edit_;
  std::unique_ptr<CSearchEditWithHistory> with_history_;
};
