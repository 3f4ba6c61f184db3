/*
 * Wraps Qt's push button, check box and radio button as windows that report clicks to their
 * parent. Each Create builds the widget, registers the wrapper and then applies text and
 * visibility. Qt's clicked signal runs the virtual OnClicked, which the radio button overrides to
 * settle its group before the parent is told. SetChecked stays quiet because it does not raise
 * that signal.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/qt_text.h"

namespace platform::ui {
namespace {

// Text goes in before Show, so the control does not first appear blank. The template keeps the
// caller's own type.
template <typename T>
T* Finish(T* control, const WindowSpec& spec) {
  control->SetText(spec.text);
  if (spec.visibility == Visibility::kVisible) control->Show();
  return control;
}

}  // namespace

Button::Button(const WindowSpec& spec, QWidget* widget) : Window(spec, widget) {
  auto* button = static_cast<QAbstractButton*>(widget);
  // Auto-repeat and toggling are handled here, so the click reaches the parent once, after the
  // button's own state change, as the system's buttons do.
  QObject::connect(button, &QAbstractButton::clicked, [this] { OnClicked(); });
}

void Button::OnClicked() {
  NotifyParentCommand(command_code::kClicked);
}

void Button::SetText(std::string_view text) {
  static_cast<QAbstractButton*>(widget())->setText(ToQString(text));
}

std::string Button::Text() const {
  return FromQString(static_cast<const QAbstractButton*>(widget())->text());
}

Button* Button::Create(const WindowSpec& spec, Kind kind) {
  auto* widget = new QPushButton;
  widget->setDefault(kind == Kind::kDefault);
  // Otherwise Qt lets a focused button in a dialog take over the default role.
  widget->setAutoDefault(false);
  auto* button = new Button(spec, widget);
  Register(button);
  return Finish(button, spec);
}

void Button::Click() {
  if (IsEnabled()) static_cast<QAbstractButton*>(widget())->click();
}

bool Button::IsDefault() const {
  // The cast gives null for check boxes and radio buttons, which therefore answer false.
  const auto* push = qobject_cast<const QPushButton*>(widget());
  return push != nullptr && push->isDefault();
}

CheckBox* CheckBox::Create(const WindowSpec& spec) {
  auto* box = new CheckBox(spec, new QCheckBox);
  Register(box);
  return Finish(box, spec);
}

void CheckBox::SetChecked(bool checked) {
  static_cast<QAbstractButton*>(widget())->setChecked(checked);
}

bool CheckBox::IsChecked() const {
  return static_cast<const QAbstractButton*>(widget())->isChecked();
}

RadioButton::RadioButton(const WindowSpec& spec, QWidget* widget, bool starts_group)
    : Button(spec, widget), starts_group_(starts_group) {
  // Grouping is by the parent's order of radios, not by Qt's per-parent exclusivity.
  static_cast<QAbstractButton*>(widget)->setAutoExclusive(false);
}

void RadioButton::OnClicked() {
  // With Qt's exclusivity off, clicking a checked radio has just unchecked it; checking it again
  // keeps the group from ending up with no choice.
  SetChecked(true);
  for (RadioButton* other : GroupMembers()) {
    if (other != this) other->SetChecked(false);
  }
  Button::OnClicked();
}

RadioButton* RadioButton::Create(const WindowSpec& spec, Group group) {
  auto* radio = new RadioButton(spec, new QRadioButton, group == Group::kStart);
  Register(radio);
  return Finish(radio, spec);
}

void RadioButton::SetChecked(bool checked) {
  static_cast<QAbstractButton*>(widget())->setChecked(checked);
}

bool RadioButton::IsChecked() const {
  return static_cast<const QAbstractButton*>(widget())->isChecked();
}

std::vector<RadioButton*> RadioButton::GroupMembers() {
  std::vector<RadioButton*> group;
  if (Parent() == nullptr) return {this};
  for (Window* sibling : Parent()->Children()) {
    auto* radio = dynamic_cast<RadioButton*>(sibling);
    if (radio == nullptr) continue;
    if (radio->starts_group_) {
      // A start met after this radio ends its group; one met earlier discards the group before.
      // With starts at A and C in A B C D, asking D collects A B, clears at C and returns C D.
      if (std::find(group.begin(), group.end(), this) != group.end()) break;
      group.clear();
    }
    group.push_back(radio);
  }
  return group;
}

}  // namespace platform::ui
