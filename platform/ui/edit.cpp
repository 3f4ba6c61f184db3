/*
 * Wraps a QLineEdit as a Window: text, limit and selection calls go to the Qt widget, which holds
 * that state itself. Changes travel the other way, as Qt's textChanged signal and the focus
 * messages become command notifications to the parent.
 */
#include "platform/ui/edit.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/ui/qt_text.h"

namespace platform::ui {
namespace {

QLineEdit* LineOf(QWidget* widget) {
  return static_cast<QLineEdit*>(widget);
}

}  // namespace

Edit::Edit(const WindowSpec& spec, QWidget* widget) : Window(spec, widget) {}

Edit* Edit::Create(const WindowSpec& spec, const EditStyle& style) {
  auto* line = new QLineEdit;
  if (style.digits_only) {
    line->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
  }
  line->setReadOnly(style.read_only);
  if (style.password) line->setEchoMode(QLineEdit::Password);
  // QLineEdit has no unlimited setting, so 0 becomes 32767, its default maximum. The limit is set
  // before the text, so a longer initial text is cut.
  line->setMaxLength(style.limit == 0 ? 32767 : static_cast<int>(style.limit));
  auto* edit = new Edit(spec, line);
  Register(edit);
  line->setText(ToQString(spec.text));
  // Connected after setText, so the initial text sends no kEditChange.
  edit->AttachSignals();
  if (spec.visibility == Visibility::kVisible) edit->Show();
  return edit;
}

void Edit::AttachSignals() {
  QLineEdit* line = LineOf(widget());
  QObject::connect(line, &QLineEdit::textChanged,
                   [this] { NotifyParentCommand(command_code::kEditChange); });
}

void Edit::SetText(std::string_view text) {
  LineOf(widget())->setText(ToQString(text));
}

std::string Edit::Text() const {
  return FromQString(LineOf(widget())->text());
}

void Edit::SetLimit(std::size_t limit) {
  LineOf(widget())->setMaxLength(limit == 0 ? 32767 : static_cast<int>(limit));
}

std::size_t Edit::Limit() const {
  // Reverses SetLimit's mapping: 32767 or more reads back as 0, while a limit of 20 reads back as
  // 20.
  const int limit = LineOf(widget())->maxLength();
  return limit >= 32767 ? 0 : static_cast<std::size_t>(limit);
}

void Edit::SetTextColor(Color color) {
  QPalette palette = widget()->palette();
  palette.setColor(QPalette::Text, QColor(color.red, color.green, color.blue));
  widget()->setPalette(palette);
}

void Edit::SetSelection(int start, int end) {
  QLineEdit* line = LineOf(widget());
  const int length = static_cast<int>(line->text().size());
  // Out-of-range values are pulled in instead of refused: with 5 characters, (2, 9) selects 2 to
  // 5, and (4, 1) gives an empty selection at 4.
  start = std::clamp(start, 0, length);
  end = end < 0 ? length : std::clamp(end, start, length);
  line->setSelection(start, end - start);
}

Edit::Selection Edit::GetSelection() const {
  const QLineEdit* line = LineOf(widget());
  // With nothing selected, selectionStart gives -1, so the cursor position stands for both ends.
  if (!line->hasSelectedText()) return {line->cursorPosition(), line->cursorPosition()};
  return {line->selectionStart(), line->selectionEnd()};
}

void Edit::ReplaceSelection(std::string_view text) {
  LineOf(widget())->insert(ToQString(text));
}
void Edit::Copy() {
  LineOf(widget())->copy();
}
void Edit::Cut() {
  LineOf(widget())->cut();
}
void Edit::Paste() {
  LineOf(widget())->paste();
}

}  // namespace platform::ui

namespace platform::ui {

MessageResult Edit::DefaultProcessing(const Message& message) {
  if (message.id == msg::kSetFocus) NotifyParentCommand(command_code::kEditSetFocus);
  if (message.id == msg::kKillFocus) NotifyParentCommand(command_code::kEditKillFocus);
  return Window::DefaultProcessing(message);
}

}  // namespace platform::ui
