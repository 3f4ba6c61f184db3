#pragma once

#include <string>

#include "platform/ui/window.h"

namespace platform::ui {

struct ListViewStyle {
  bool check_boxes = false;
  bool header = true;
};

// A list of rows with columns; optionally each row has a check box. A user's change of a row's
// check or selection raises notify_code::kListViewItemChanged at the parent.
class ListView : public Window {
 public:
  static ListView* Create(const WindowSpec& spec, const ListViewStyle& style = {});

  int InsertColumn(int index, std::string_view title, int width);  // -1 appends
  // A width of kAutoWidth fits the column to its contents.
  static constexpr int kAutoWidth = -1;
  void SetColumnWidth(int column, int width);
  int ColumnWidth(int column) const;
  int ColumnCount() const;

  int InsertItem(int index, std::string_view text);  // -1 appends; answers the index
  bool SetItemText(int item, int column, std::string_view text);
  std::string ItemText(int item, int column = 0) const;
  bool DeleteItem(int item);
  void Clear();
  int Count() const;

  bool SetChecked(int item, bool checked);  // no notification
  bool IsChecked(int item) const;
  void SetSelected(int item);
  int SelectedItem() const;  // -1 for none

 private:
  ListView(const WindowSpec& spec, QWidget* widget, const ListViewStyle& style);
  ListViewStyle style_;
  bool notifying_ = true;
};

}  // namespace platform::ui
