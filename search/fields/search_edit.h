#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/edit.h"
#include "search/fields/field_window.h"

// The single-line text box of a text field without history; it scrolls horizontally. Shows the
// prompt in grey while empty and unfocused.
class CSearchEdit : public CFieldWindow {
 public:
  // Null when a window cannot be made. `rect` is in the toolbar's client coordinates.
  static std::unique_ptr<CSearchEdit> Create(CFieldToolbar& toolbar, const platform::ui::Rect& rect,
                                             int id);
  std::string Text() const { return FieldText(); }
  void SetText(std::string_view text) { SetFieldText(text); }

 protected:
  std::string ControlText() const override;
  void SetControlText(std::string_view text) override;
  void SetControlColor(platform::ui::Color color) override;
  void OnControlCommand(int code) override;

 private:
  using CFieldWindow::CFieldWindow;
  platform::ui::Edit* edit() const;
};
