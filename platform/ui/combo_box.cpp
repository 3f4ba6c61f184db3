/*
 * Wraps a Qt combo box as a window whose entries each carry an integer. Create sets the box up
 * before its signals are connected, so that setup tells the parent nothing. Later, picks, typing,
 * opening and focus changes reach the parent as commands, while changing entries, choice or text
 * through the methods stays quiet. Several methods also undo what Qt does to the choice or the
 * text box by itself.
 */
#include "platform/ui/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "platform/base/text.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_registry.h"

namespace platform::ui {
namespace {

// Opening the list is the combo's own business, but its parent hears of it first.
class Combo final : public QComboBox {
 public:
  std::function<void()> about_to_open;
  void showPopup() override {
    if (about_to_open) about_to_open();
    QComboBox::showPopup();
  }
};

QComboBox* BoxOf(QWidget* widget) {
  return static_cast<QComboBox*>(widget);
}

}  // namespace

ComboBox::ComboBox(const WindowSpec& spec, QWidget* widget, Kind kind)
    : Window(spec, widget), kind_(kind) {}

ComboBox* ComboBox::Create(const WindowSpec& spec, Kind kind) {
  auto* box = new Combo;
  box->setEditable(kind == Kind::kEditable);
  // Without this, pressing Enter in the editable kind would add the typed text as an entry.
  box->setInsertPolicy(QComboBox::NoInsert);
  auto* combo = new ComboBox(spec, box, kind);
  Register(combo);
  // The line edit is there only once the box is editable; a drop list gives null.
  if (QLineEdit* line = box->lineEdit()) {
    WindowRegistry::AdoptPart(*combo, line);
    line->setText(ToQString(spec.text));
  }
  box->setCurrentIndex(-1);
  combo->AttachSignals();
  if (spec.visibility == Visibility::kVisible) combo->Show();
  return combo;
}

void ComboBox::AttachSignals() {
  // Relies on Create having made the widget a Combo; the cast is unchecked.
  auto* box = static_cast<Combo*>(widget());
  box->about_to_open = [this] { NotifyParentCommand(command_code::kComboDropDown); };
  // Unlike currentIndexChanged, activated is raised by the user's picks only, even when the same
  // entry is picked again.
  QObject::connect(box, QOverload<int>::of(&QComboBox::activated),
                   [this] { NotifyParentCommand(command_code::kSelectionChange); });
  if (QLineEdit* line = box->lineEdit()) {
    // textEdited leaves out changes made by setText, so only typing is reported.
    QObject::connect(line, &QLineEdit::textEdited,
                     [this] { NotifyParentCommand(command_code::kComboEditChange); });
  }
}

MessageResult ComboBox::DefaultProcessing(const Message& message) {
  if (message.id == msg::kSetFocus) NotifyParentCommand(command_code::kComboSetFocus);
  if (message.id == msg::kKillFocus) NotifyParentCommand(command_code::kComboKillFocus);
  return Window::DefaultProcessing(message);
}

int ComboBox::AddItem(std::string_view text, std::intptr_t data) {
  return InsertItem(-1, text, data);
}

int ComboBox::InsertItem(int index, std::string_view text, std::intptr_t data) {
  QComboBox* box = BoxOf(widget());
  // Both are read before the insert, which may change them.
  const QString edit_text = box->currentText();
  const int current = box->currentIndex();
  // A negative or too large index appends, and the real position is returned: 7 in a list of 3
  // becomes 3.
  if (index < 0 || index > box->count()) index = box->count();
  box->insertItem(index, ToQString(text), QVariant::fromValue(static_cast<qlonglong>(data)));
  // Qt picks the first item of an empty list on its own; the system's combo keeps no choice.
  if (current < 0) {
    // Clearing the choice also empties the text box, so the saved text goes back after it. A box
    // showing "typed" still shows it after its first entry is added.
    box->setCurrentIndex(-1);
    if (kind_ == Kind::kEditable) box->setEditText(edit_text);
  }
  return index;
}

bool ComboBox::DeleteItem(int index) {
  QComboBox* box = BoxOf(widget());
  if (index < 0 || index >= box->count()) return false;
  box->removeItem(index);
  return true;
}

void ComboBox::Clear() {
  QComboBox* box = BoxOf(widget());
  const QString text = box->currentText();
  box->clear();
  // Qt's clear wipes the text box along with the entries.
  if (kind_ == Kind::kEditable) box->setEditText(text);
}

int ComboBox::Count() const {
  return BoxOf(widget())->count();
}

std::string ComboBox::ItemText(int index) const {
  return FromQString(BoxOf(widget())->itemText(index));
}

std::intptr_t ComboBox::ItemData(int index) const {
  // An index out of range gives an invalid variant, which becomes 0; a stored 0 looks the same.
  const QVariant data = BoxOf(widget())->itemData(index);
  return data.isValid() ? static_cast<std::intptr_t>(data.toLongLong()) : 0;
}

bool ComboBox::SetItemData(int index, std::intptr_t data) {
  QComboBox* box = BoxOf(widget());
  if (index < 0 || index >= box->count()) return false;
  box->setItemData(index, QVariant::fromValue(static_cast<qlonglong>(data)));
  return true;
}

int ComboBox::FindExact(std::string_view text) const {
  // Among entries that differ only in case, the first one wins.
  for (int i = 0; i < Count(); ++i) {
    if (platform::EqualsIgnoreCase(ItemText(i), text)) return i;
  }
  return -1;
}

int ComboBox::CurrentIndex() const {
  return BoxOf(widget())->currentIndex();
}

void ComboBox::SetCurrentIndex(int index) {
  QComboBox* box = BoxOf(widget());
  // An index past the end clears the choice instead of keeping the old one.
  box->setCurrentIndex(index < box->count() ? index : -1);
}

void ComboBox::SetText(std::string_view text) {
  if (kind_ == Kind::kEditable) BoxOf(widget())->setEditText(ToQString(text));
}

std::string ComboBox::Text() const {
  return FromQString(BoxOf(widget())->currentText());
}

void ComboBox::SetListHeight(int pixels) {
  QComboBox* box = BoxOf(widget());
  // Estimates a row as the font height plus 2 pixels. With a 16 pixel font a row is 18, so 100
  // pixels show 5 entries; both lower bounds of 1 prevent a zero divisor and an empty list.
  const int row = std::max(1, box->fontMetrics().height() + 2);
  box->setMaxVisibleItems(std::max(1, pixels / row));
}

void ComboBox::ShowDropDown(bool show) {
  if (show) {
    // The call is virtual and lands in Combo, so opening by code notifies the parent as well.
    BoxOf(widget())->showPopup();
  } else {
    BoxOf(widget())->hidePopup();
  }
}

bool ComboBox::IsDroppedDown() const {
  const QAbstractItemView* view = BoxOf(widget())->view();
  return view != nullptr && view->isVisible();
}

void ComboBox::SetTextColor(Color color) {
  QPalette palette = widget()->palette();
  // Which of the two roles draws the text depends on the style and the kind, so both are set.
  palette.setColor(QPalette::Text, QColor(color.red, color.green, color.blue));
  palette.setColor(QPalette::ButtonText, QColor(color.red, color.green, color.blue));
  widget()->setPalette(palette);
}

}  // namespace platform::ui
