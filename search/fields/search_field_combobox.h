#pragma once

#include <memory>

#include "search/fields/search_combo.h"
#include "search/fields/toolbar_search_field.h"

// A combo-box field: the brand's choices below a valueless prompt entry. The last searched value
// (persistlast) picks the first choice with that value, else the default value does.
class CSearchFieldCombobox : public CToolbarSearchField {
 public:
  using CToolbarSearchField::CToolbarSearchField;

  bool Create(int position) override;
  void Reposition() override;
  bool HasValue() const override { return SelectedItem() != nullptr; }
  std::string Value() const override;
  // Chooses the first item whose value is `value` (case-sensitive); nothing otherwise.
  void SetValue(std::string_view value) override;
  bool HasFocus() const override;
  bool TakeFocus() override;

  const ComboItem* SelectedItem() const;
  CSearchCombo* Combo() const { return combo_.get(); }

 private:
  std::unique_ptr<CSearchCombo> combo_;
};
