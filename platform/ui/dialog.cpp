/*
 * Builds dialogs from templates, runs them modally and turns a click on OK or Cancel into the
 * dialog's result. Create makes the widget and its controls, then attaches the handler and sends
 * msg::kInitDialog. Commands the handlers leave unanswered reach DefaultProcessing, which calls
 * EndDialog. RunModalDialog ties these together and destroys the dialog once its result is read.
 */
#include "platform/ui/dialog.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/button.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/mnemonic.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/real_ui.h"
#include "platform/ui/window_registry.h"

namespace platform::ui {
namespace {

// Escape and the close box arrive as the Cancel command, as in the system's dialogs, so that the
// dialog's handler decides.
class DialogWidget final : public QDialog {
 public:
  // QDialog::reject is not called, so Escape alone closes nothing: the widget closes when
  // EndDialog calls done(), and a handler that answers the command keeps it open.
  void reject() override {
    if (Window* window = WindowRegistry::OfWidget(this)) {
      window->Dispatch({msg::kCommand, PackCommand(kIdCancel, command_code::kClicked), 0});
    }
  }
};

}  // namespace

Dialog::Dialog(const WindowSpec& spec, QWidget* widget) : Window(spec, widget) {}

Dialog* Dialog::Create(const DialogTemplate& layout, Window* parent, WindowHandler* handler,
                       Frame frame) {
  auto* widget = new DialogWidget;
  // A QDialog is a top-level window by default; the plain widget flag lets it sit inside a parent.
  if (frame == Frame::kChild) widget->setWindowFlags(Qt::Widget);
  WindowSpec spec;
  spec.parent = parent;
  spec.rect = Rect::FromSize({0, 0}, layout.size);
  spec.text = layout.caption;
  auto* dialog = new Dialog(spec, widget);
  Register(dialog);
  widget->setFixedSize(layout.size.width, layout.size.height);
  widget->setWindowTitle(ToQString(layout.caption));
  // A field has no text of its own: assistive technology names it by the label before it (the
  // nearest static, check box or radio button in the template, else the dialog's caption), as
  // the system does.
  std::string label = layout.caption;
  for (const ControlTemplate& control : layout.controls) {
    Window* created = CreateTemplateControl(control, *dialog);
    using T = ControlTemplate::Type;
    switch (control.type) {
      case T::kStatic:
      case T::kCheckBox:
      case T::kRadio:
        // The label stays in force until the next non-empty text, so two fields in a row after
        // "Name:" both get that name.
        if (!control.text.empty()) label = ParseMnemonic(control.text).shown;
        break;
      case T::kEdit:
      case T::kCombo:
      case T::kDropList:
      case T::kListBox:
      case T::kListView:
      case T::kProgress:
        if (created != nullptr && !label.empty()) {
          created->widget()->setAccessibleName(ToQString(label));
        }
        break;
      default:
        break;
    }
  }
  // Attached after the controls exist, so the handler can look them up by id during
  // msg::kInitDialog. It may also end the dialog there, so callers have to check IsEnded().
  dialog->PushHandler(handler);
  dialog->Dispatch({msg::kInitDialog, 0, 0});
  return dialog;
}

void Dialog::EndDialog(int result) {
  // Recorded before done(), which makes a running exec() return; callers then find the result in
  // place.
  ended_ = true;
  result_ = result;
  static_cast<QDialog*>(widget())->done(result);
}

bool Dialog::Press(int id) {
  auto* button = Control<Button>(id);
  if (button == nullptr || !button->IsEnabled()) return false;
  // True means that the click was delivered, not that it had an effect: a handler may still refuse
  // OK.
  button->Click();
  return true;
}

void Dialog::CenterOn(const Window* owner) {
  QRect area;
  if (owner != nullptr) {
    area = QRect(owner->widget()->mapToGlobal(QPoint(0, 0)), owner->widget()->size());
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->geometry();
  }
  QRect frame = widget()->geometry();
  frame.moveCenter(area.center());
  widget()->move(frame.topLeft());
}

MessageResult Dialog::DefaultProcessing(const Message& message) {
  if (message.id == msg::kCommand) {
    const int id = CommandId(message.wparam);
    if ((id == kIdOk || id == kIdCancel) && CommandCode(message.wparam) == command_code::kClicked) {
      EndDialog(id);
      return 0;
    }
  }
  return Window::DefaultProcessing(message);
}

void RunDialogForReal(Dialog& dialog) {
  auto* widget = static_cast<QDialog*>(dialog.widget());
  // exec() would show a dialog that its handler already ended during msg::kInitDialog and wait for
  // a second end.
  if (!dialog.IsEnded()) widget->exec();
}

int RunModalDialog(const DialogTemplate& layout, Window* owner, WindowHandler* handler) {
  Dialog* dialog = Dialog::Create(layout, owner, handler);
  // The handle is kept because the dialog may be destroyed while it runs; the lookup below then
  // finds nothing and the answer is kIdCancel.
  const WindowHandle handle = dialog->handle();
  dialog->CenterOn(owner);
  if (!dialog->IsEnded()) CurrentModalHandler().AnswerDialog(*dialog);
  const Dialog* still = FindWindowAs<Dialog>(handle);
  const int result = still != nullptr && still->IsEnded() ? still->result() : kIdCancel;
  DestroyWindow(handle);
  return result;
}

}  // namespace platform::ui
