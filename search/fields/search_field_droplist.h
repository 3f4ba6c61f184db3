#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/menu.h"
#include "search/fields/toolbar_search_field.h"

// A drop-list field: a toolbar button whose whole face opens a menu of the brand's choices; the
// button shows the chosen one's button text. Its value is never empty while it has items.
class CSearchFieldDroplist : public CToolbarSearchField {
 public:
  CSearchFieldDroplist(const SearchEngine& engine, std::size_t spec_index, CFieldToolbar& toolbar,
                       KeepHistoryQuery keep_history = nullptr);
  ~CSearchFieldDroplist() override;

  platform::ui::ToolbarButton DescribePlaceholder() const override;
  bool Create(int position) override;
  // Opens the menu under the button (above it when it would leave the screen); a choice comes
  // back to the field's invisible receiver window as a posted command. Answers 0.
  int OnDropDown() override;
  bool HasValue() const override { return true; }
  std::string Value() const override;
  void SetValue(std::string_view) override {}

  // Chooses item `index` (ignored past the end), shows it and lays the toolbar out again.
  void SelectIndex(std::size_t index);
  // Puts the chosen item's button text on the button and radio-checks its menu item; false when
  // the field has no items.
  bool ShowSelection();
  std::size_t ChosenIndex() const { return chosen_; }
  const platform::ui::Menu* menu() const { return menu_.get(); }

 private:
  class Receiver;
  std::unique_ptr<Receiver> receiver_;
  std::unique_ptr<platform::ui::Menu> menu_;
  std::size_t chosen_ = 0;
};
