#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/combo_box.h"
#include "search/fields/field_window.h"
#include "search/search_engine.h"

// The drop-down list of a combo-box field. The prompt is a first entry without an item while
// the list is unfocused; on focus it leaves, so that only real choices can be picked. The text is
// grey while the prompt entry (or nothing) is chosen and the list is unfocused.
class CSearchCombo : public CFieldWindow {
 public:
  static std::unique_ptr<CSearchCombo> Create(CFieldToolbar& toolbar,
                                              const platform::ui::Rect& rect, int id,
                                              int list_height);
  // The prompt entry at index 0, chosen.
  void AddPromptEntry(std::string_view prompt);
  // Appends an entry for item `index` of the items given to Create's caller.
  void AddItem(std::string_view display, std::size_t index);
  // The item index of the chosen entry, or none for the prompt entry or no choice.
  std::optional<std::size_t> ChosenItem() const;
  // Chooses the entry of item `index`; false when there is none.
  bool ChooseItem(std::size_t index);

 protected:
  std::string ControlText() const override;
  void SetControlText(std::string_view) override {}
  void SetControlColor(platform::ui::Color color) override;
  void OnFocusChanged(bool gained) override;
  void OnControlCommand(int code) override;
  bool HandlesKeys() const override { return false; }

 private:
  using CFieldWindow::CFieldWindow;
  platform::ui::ComboBox* combo() const;
  bool PromptEntryPresent() const;
  void UpdateColor();
};
