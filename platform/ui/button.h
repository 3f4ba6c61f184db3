#pragma once

#include <vector>

#include "platform/ui/window.h"

namespace platform::ui {

// A push button. A click sends msg::kCommand (code kClicked) to the parent.
class Button : public Window {
 public:
  enum class Kind { kNormal, kDefault };  // the default one answers Enter in a dialog
  static Button* Create(const WindowSpec& spec, Kind kind = Kind::kNormal);
  void Click();  // as a person's click: nothing when disabled
  bool IsDefault() const;
  void SetText(std::string_view text) override;
  std::string Text() const override;

 protected:
  Button(const WindowSpec& spec, QWidget* widget);
  // A click, after the button's own state changed; tells the parent.
  virtual void OnClicked();
};

// A check box that toggles on click and then notifies like a button.
class CheckBox : public Button {
 public:
  static CheckBox* Create(const WindowSpec& spec);
  void SetChecked(bool checked);  // no notification
  bool IsChecked() const;

 private:
  using Button::Button;
};

// A radio button. Radios of one parent form groups: a group starts at a radio created with
// Group::kStart and runs to the next such one. Clicking checks it and clears the others of its
// group, then notifies like a button.
class RadioButton : public Button {
 public:
  enum class Group { kContinue, kStart };
  static RadioButton* Create(const WindowSpec& spec, Group group = Group::kContinue);
  void SetChecked(bool checked);  // no notification, no effect on the group
  bool IsChecked() const;
  bool StartsGroup() const { return starts_group_; }
  std::vector<RadioButton*> GroupMembers();

 protected:
  void OnClicked() override;

 private:
  RadioButton(const WindowSpec& spec, QWidget* widget, bool starts_group);
  bool starts_group_ = false;
};

}  // namespace platform::ui
