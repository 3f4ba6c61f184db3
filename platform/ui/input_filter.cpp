/*
 * Finds the window that owns a widget and turns the widget's Qt events into messages for it. Size,
 * move and focus changes are dispatched and Qt still handles the event itself, while keys and
 * mouse buttons run through the window's handlers and stop there once one answers. A key press
 * that no handler answers may still step from a control into the toolbar around it. Tooltip
 * requests are passed to a parent toolbar, and shortcut overrides are at most accepted, without
 * becoming a message.
 */
#include "platform/ui/input_filter.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QToolTip>
#include <QWidget>

#include "platform/ui/qt_key_codes.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/window_registry.h"

namespace platform::ui {
namespace {

LParam ModifiersOf(Qt::KeyboardModifiers modifiers) {
  LParam bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= key_modifier::kShift;
  if (modifiers & Qt::ControlModifier) bits |= key_modifier::kControl;
  if (modifiers & Qt::AltModifier) bits |= key_modifier::kAlt;
  return bits;
}

// Keys a text box needs for itself; the host's shortcuts must not take them from it.
bool IsEditingKey(const QKeyEvent& key) {
  const int code = KeyCodeOf(key.key());
  // These keys count whatever modifiers are held, so Shift+Home and Ctrl+Left stay with the text
  // box too.
  switch (code) {
    case key::kBack:
    case key::kEnd:
    case key::kHome:
    case key::kLeft:
    case key::kUp:
    case key::kRight:
    case key::kDown:
    case key::kDelete:
      return true;
    default:
      break;
  }
  // Insert and the three letters edit only together with Control; a bare C answers false here.
  const bool control = key.modifiers() & Qt::ControlModifier;
  return control && (code == key::kInsert || code == 'C' || code == 'V' || code == 'X');
}

std::optional<Message> MouseMessage(QEvent::Type type, const QMouseEvent& mouse, QWidget* from,
                                    const Window& window) {
  // The position is relative to the widget that got the event, which may be a part of the window.
  // Going through global coordinates makes it relative to the window's own widget: a press at (3,
  // 4) in a part placed at (10, 20) becomes (13, 24).
  const QPoint local =
      window.widget()->mapFromGlobal(from->mapToGlobal(mouse.position().toPoint()));
  const LParam where = PackPoint(local.x(), local.y());
  const bool right = mouse.button() == Qt::RightButton;
  switch (type) {
    case QEvent::MouseButtonPress:
      return Message{right ? msg::kRButtonDown : msg::kLButtonDown, 0, where};
    case QEvent::MouseButtonRelease:
      return Message{right ? msg::kRButtonUp : msg::kLButtonUp, 0, where};
    case QEvent::MouseMove:
      return Message{msg::kMouseMove, 0, where};
    default:
      return std::nullopt;
  }
}

// A window lying over a toolbar's separator has the tooltip of that separator's button.
bool ToolbarChildTooltip(const Window& window, const QHelpEvent& help, QWidget* from) {
  // Only the direct parent is asked, unlike ToolbarChildArrow, which climbs through all ancestors.
  auto* toolbar = dynamic_cast<Toolbar*>(window.Parent());
  if (toolbar == nullptr) return false;
  const QPoint at = toolbar->widget()->mapFromGlobal(from->mapToGlobal(help.pos()));
  const std::string text = toolbar->RequestTooltip({at.x(), at.y()});
  // An empty text also takes down a tip that is still showing. Either way the answer is true, so
  // the widget's own tooltip does not appear over a toolbar.
  if (text.empty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help.globalPos(), QString::fromStdString(text), from);
  }
  return true;
}

// Left at the start or Right at the end of a control lying over a toolbar moves the keyboard
// on to the toolbar's item beside it; inside the text the arrows stay the caret's.
bool ToolbarChildArrow(const Window& window, const QKeyEvent& key) {
  if (key.type() != QEvent::KeyPress) return false;
  const int step = key.key() == Qt::Key_Left ? -1 : key.key() == Qt::Key_Right ? 1 : 0;
  // Arrow keys may carry the keypad flag, so it is masked out. Any other modifier leaves the key
  // to the control, where Shift+Right extends a selection.
  if (step == 0 || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  Toolbar* toolbar = nullptr;
  for (Window* up = window.Parent(); up != nullptr && toolbar == nullptr; up = up->Parent()) {
    toolbar = dynamic_cast<Toolbar*>(up);
  }
  if (toolbar == nullptr) return false;
  // An editable drop-down has the focus itself and edits in its line box.
  const QWidget* focus = QApplication::focusWidget();
  const auto* line = qobject_cast<const QLineEdit*>(focus);
  // A drop-down that cannot be edited has no line box. The pointer is then null, the caret test is
  // skipped and a plain arrow leaves at once.
  if (const auto* combo = qobject_cast<const QComboBox*>(focus)) line = combo->lineEdit();
  if (line != nullptr) {
    // With text selected, an arrow first has to collapse the selection. Otherwise the caret must
    // stand at the edge it is pushed against: for "abc" that is 0 for Left and 3 for Right, so a
    // caret at 1 keeps the key.
    if (line->hasSelectedText()) return false;
    const int edge = step < 0 ? 0 : static_cast<int>(line->text().size());
    if (line->cursorPosition() != edge) return false;
  }
  return toolbar->MoveFocus(step);
}

}  // namespace

InputFilter& InputFilter::Instance() {
  // Allocated once and never deleted, so the filter is still there for widgets that go away during
  // program exit.
  static InputFilter* filter = new InputFilter;
  return *filter;
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  Window* window = WindowRegistry::OfWidget(widget);
  if (window == nullptr) return false;
  // Parts of a window arrive here too; their resizing or moving must not be reported as the
  // window's.
  const bool own = widget == window->widget();
  switch (event->type()) {
    case QEvent::Resize:
      if (own) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        window->Dispatch({msg::kSize, 0, PackPoint(size.width(), size.height())});
      }
      return false;
    case QEvent::Move:
      if (own) {
        const QPoint at = static_cast<QMoveEvent*>(event)->pos();
        window->Dispatch({msg::kMove, 0, PackPoint(at.x(), at.y())});
      }
      return false;
    case QEvent::FocusIn:
      window->Dispatch({msg::kSetFocus, 0, 0});
      return false;
    case QEvent::FocusOut:
      window->Dispatch({msg::kKillFocus, 0, 0});
      return false;
    case QEvent::ToolTip:
      return ToolbarChildTooltip(*window, *static_cast<QHelpEvent*>(event), widget);
    case QEvent::ShortcutOverride: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Accepting makes Qt deliver the key as an ordinary key press instead of firing a matching
      // shortcut.
      if (IsEditingKey(*key)) key->accept();
      return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // Keys a child ignores travel on to its parents; only the focused window hears them.
      const QWidget* focus = QApplication::focusWidget();
      // Without this test each parent window would hear the same key again as it travels up.
      if (focus != nullptr && WindowRegistry::OfWidget(focus) != window) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      const MessageId id = event->type() == QEvent::KeyPress ? msg::kKeyDown : msg::kKeyUp;
      const Message message{id, static_cast<WParam>(KeyCodeOf(key->key())),
                            ModifiersOf(key->modifiers())};
      // Handlers come first, so a window that answers an arrow key keeps it from the toolbar.
      // Having an answer is what counts, not its value.
      if (WindowRegistry::RunHandlers(*window, message).has_value()) return true;
      return ToolbarChildArrow(*window, *key);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      const auto message =
          MouseMessage(event->type(), *static_cast<QMouseEvent*>(event), widget, *window);
      return message && WindowRegistry::RunHandlers(*window, *message).has_value();
    }
    default:
      return false;
  }
}

}  // namespace platform::ui
