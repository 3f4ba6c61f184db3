#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/combo_box.h"
#include "search/fields/field_window.h"
#include "search/search_history.h"

// The text box of a text field with history: an editable combo box whose list holds the past
// searches, most recent first. The prompt shows while the box is empty and unfocused.
class CSearchEditWithHistory : public CFieldWindow {
 public:
  // Null when a window cannot be made. The list drops `list_height` pixels.
  static std::unique_ptr<CSearchEditWithHistory> Create(CFieldToolbar& toolbar,
                                                        const platform::ui::Rect& rect, int id,
                                                        int list_height);
  // Sets the typed text; no list entry is chosen afterwards.
  void SetText(std::string_view text);
  // The chosen list entry's text unless the user is typing, else the typed text ("" while the
  // prompt shows). Typing after a choice drops the choice, so an edited entry is searched as
  // typed.
  std::string Value() const;

  // Loads the stored list of the field's key (at most `size` entries) into the drop-down.
  void LoadHistory(std::string_view field_key, std::uint32_t size);
  // Records the search in the list, writes it to the key and shows it again.
  void SaveHistory(std::string_view field_key, std::uint32_t size);
  void ClearHistory();
  const SearchHistoryList& history() const { return history_; }

 protected:
  std::string ControlText() const override;
  void SetControlText(std::string_view text) override;
  void SetControlColor(platform::ui::Color color) override;
  bool PromptAllowed() const override;
  void OnControlCommand(int code) override;

 private:
  using CFieldWindow::CFieldWindow;
  platform::ui::ComboBox* combo() const;
  void ShowList();

  SearchHistoryList history_;
  bool editing_ = false;  // set only while a typed change is being reported
};
