#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace platform::ui {

struct ListBoxStyle {
  bool sorted = false;    // items kept in alphabetical order without regard to case
  bool multiple = false;  // several items may be selected
};

// A list of text items. The user's selection changes send kCommand kSelectionChange to the
// parent, a double click kDoubleClick; changes made through these calls notify nothing.
class ListBox : public Window {
 public:
  static ListBox* Create(const WindowSpec& spec, const ListBoxStyle& style = {});

  int AddString(std::string_view text, std::intptr_t data = 0);  // answers the index it got
  int InsertString(int index, std::string_view text, std::intptr_t data = 0);  // -1 appends
  bool DeleteString(int index);
  void Clear();
  int Count() const;
  std::string ItemText(int index) const;
  std::intptr_t ItemData(int index) const;
  int FindStringExact(std::string_view text) const;  // without regard to case; -1 for none

  int CurrentSelection() const;  // single selection: the item, -1 for none
  void SetCurrentSelection(int index);
  void SetSelected(int index, bool selected);  // multiple selection
  bool IsSelected(int index) const;
  std::vector<int> SelectedIndices() const;
  bool sorted() const { return style_.sorted; }

 private:
  ListBox(const WindowSpec& spec, QWidget* widget, const ListBoxStyle& style);
  ListBoxStyle style_;
  int quiet_ = 0;  // inside a call that changes the list: its selection changes are not news
};

}  // namespace platform::ui
