/*
 * Turns one template line into a live control. CreateTemplateControl first builds the WindowSpec
 * shared by the control types, then CreateControl picks the class by type and reads the styles
 * that class understands. A style that does not concern the type is ignored here, such as "sorted"
 * on a button.
 */
#include "platform/ui/dialog_controls.h"

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/qt/native_widget_host.h"
#include "platform/ui/static_control.h"

namespace platform::ui {
namespace {

WindowSpec SpecOf(const ControlTemplate& c, Window& parent) {
  WindowSpec spec;
  spec.parent = &parent;
  spec.rect = c.rect;
  spec.id = c.id;
  spec.text = c.text;
  spec.visibility = c.HasStyle("hidden") ? Visibility::kHidden : Visibility::kVisible;
  spec.enablement = c.HasStyle("disabled") ? Enablement::kDisabled : Enablement::kEnabled;
  return spec;
}

StaticStyle StaticStyleOf(const ControlTemplate& c) {
  StaticStyle style;
  if (c.HasStyle("center")) style.align = StaticStyle::Align::kCenter;
  // Tested after "center", so a control with both styles is aligned right.
  if (c.HasStyle("right")) style.align = StaticStyle::Align::kRight;
  style.no_prefix = c.HasStyle("noprefix");
  style.separator = c.HasStyle("separator");
  return style;
}

EditStyle EditStyleOf(const ControlTemplate& c) {
  EditStyle style;
  style.digits_only = c.HasStyle("digits");
  style.read_only = c.HasStyle("readonly");
  style.password = c.HasStyle("password");
  // Limit() gives 0 for a field without the style. The parser admits 0 to 1000000, so for a parsed
  // template the cast never meets a negative number.
  style.limit = static_cast<std::size_t>(c.Limit());
  return style;
}

Window* CreateControl(const ControlTemplate& c, const WindowSpec& spec) {
  using T = ControlTemplate::Type;
  switch (c.type) {
    case T::kStatic:
      return Static::Create(spec, StaticStyleOf(c));
    case T::kButton:
      return Button::Create(spec);
    case T::kDefaultButton:
      return Button::Create(spec, Button::Kind::kDefault);
    case T::kCheckBox:
      return CheckBox::Create(spec);
    case T::kRadio:
      // A radio button without "group" joins the group before it: with the styles group, none,
      // group, none, four buttons form two pairs. The order of the template lines therefore
      // matters.
      return RadioButton::Create(
          spec, c.HasStyle("group") ? RadioButton::Group::kStart : RadioButton::Group::kContinue);
    case T::kEdit:
      return Edit::Create(spec, EditStyleOf(c));
    case T::kCombo:
      return ComboBox::Create(spec, ComboBox::Kind::kEditable);
    case T::kDropList:
      return ComboBox::Create(spec, ComboBox::Kind::kDropList);
    case T::kListBox:
      return ListBox::Create(spec,
                             {.sorted = c.HasStyle("sorted"), .multiple = c.HasStyle("multiple")});
    case T::kListView:
      // The header style is inverted: a list view has a header unless the template says
      // "noheader".
      return ListView::Create(
          spec, {.check_boxes = c.HasStyle("checkboxes"), .header = !c.HasStyle("noheader")});
    case T::kProgress:
      return ProgressBar::Create(spec);
    case T::kHost:
      return NativeWidgetHost::Create(spec);
  }
  // Each enumerator returns above, so this is reached only by a value outside the enumeration. A
  // new type needs its own case, or Dialog::Create gets null and leaves the control out.
  return nullptr;
}

}  // namespace

Window* CreateTemplateControl(const ControlTemplate& c, Window& parent) {
  const WindowSpec spec = SpecOf(c, parent);
  Window* control = CreateControl(c, spec);
  // A control that was merely never shown would appear with its dialog; a hidden one must be
  // hidden explicitly to stay so.
  if (control && spec.visibility == Visibility::kHidden) control->Hide();
  return control;
}

}  // namespace platform::ui
