#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/window.h"

namespace platform::ui {

// A drop-down list of choices; the editable kind has a text box over it. Notifications to the
// parent as kCommand: kSelectionChange when the user picks an entry, kComboEditChange when the
// user types, kComboDropDown when the list opens, kComboSetFocus / kComboKillFocus.
class ComboBox : public Window {
 public:
  enum class Kind { kEditable, kDropList };
  static ComboBox* Create(const WindowSpec& spec, Kind kind);

  Kind kind() const { return kind_; }
  int AddItem(std::string_view text, std::intptr_t data = 0);  // answers the new index
  int InsertItem(int index, std::string_view text, std::intptr_t data = 0);  // -1 appends
  bool DeleteItem(int index);
  void Clear();  // items only; the editable kind keeps its text
  int Count() const;
  std::string ItemText(int index) const;
  std::intptr_t ItemData(int index) const;  // 0 for an index out of range
  bool SetItemData(int index, std::intptr_t data);
  int FindExact(std::string_view text) const;  // without regard to case; -1 for none

  int CurrentIndex() const;                      // -1 for none
  void SetCurrentIndex(int index);               // -1 clears; no notification
  void SetText(std::string_view text) override;  // editable: the text box; droplist: nothing
  std::string Text() const override;  // editable: the text box; droplist: the chosen entry

  void SetListHeight(int pixels);  // how far the list drops
  void ShowDropDown(bool show);
  bool IsDroppedDown() const;
  void SetTextColor(Color color);

 protected:
  MessageResult DefaultProcessing(const Message& message) override;

 private:
  ComboBox(const WindowSpec& spec, QWidget* widget, Kind kind);
  void AttachSignals();
  Kind kind_;
};

}  // namespace platform::ui
