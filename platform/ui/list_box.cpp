/*
 * Keeps items, texts and selection in a Qt list widget and holds no second copy, so each call
 * reads or changes the widget by index. Calls that insert, delete or select hold a Quiet on the
 * shared quiet_ counter, which the selection handler connected in Create checks before it tells
 * the parent. Inserting or deleting shifts the items behind, so an index kept from earlier may
 * then name another item.
 */
#include "platform/ui/list_box.h"

#include <QListWidget>

#include "platform/base/text.h"
#include "platform/ui/qt_text.h"

namespace platform::ui {
namespace {

QListWidget* ListOf(QWidget* widget) {
  // The cast is unchecked; it holds because Create, the one place that constructs a ListBox, gives
  // it a QListWidget.
  return static_cast<QListWidget*>(widget);
}

constexpr int kDataRole = Qt::UserRole;

// Where a sorted list puts a new item: after every item that is not greater, without regard to
// case, so equal items keep their order of arrival.
int SortedPosition(const QListWidget& list, const std::string& text) {
  const std::string key = AsciiLower(text);
  // The count is the answer when no item is greater, also for an empty list. Adding "Beta" to
  // "alpha", "beta", "Gamma" stops at "Gamma" and gives 2, behind the equal "beta". The scan
  // relies on the items being in order already.
  int position = list.count();
  for (int i = 0; i < list.count(); ++i) {
    if (AsciiLower(FromQString(list.item(i)->text())) > key) {
      position = i;
      break;
    }
  }
  return position;
}

// Raises the counter for the length of a scope, so early returns lower it as well. A counter
// rather than a flag lets scopes nest: when an inner one ends, the depth falls from 2 to 1 and the
// list stays quiet.
class Quiet {
 public:
  explicit Quiet(int& depth) : depth_(depth) { ++depth_; }
  ~Quiet() { --depth_; }
  // A copy would lower the counter a second time.
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  int& depth_;
};

}  // namespace

ListBox::ListBox(const WindowSpec& spec, QWidget* widget, const ListBoxStyle& style)
    : Window(spec, widget), style_(style) {}

ListBox* ListBox::Create(const WindowSpec& spec, const ListBoxStyle& style) {
  auto* list = new QListWidget;
  list->setSelectionMode(style.multiple ? QAbstractItemView::MultiSelection
                                        : QAbstractItemView::SingleSelection);
  auto* box = new ListBox(spec, list, style);
  Register(box);
  // Only the user's actions notify; changes made by calls stay quiet, as the system's list does.
  QObject::connect(list, &QListWidget::itemSelectionChanged, [box] {
    if (box->quiet_ == 0) box->NotifyParentCommand(command_code::kSelectionChange);
  });
  // Both handlers hold a bare pointer to the box and stay connected as long as the list widget
  // lives, so the box must not go before the widget stops emitting.
  QObject::connect(list, &QListWidget::itemDoubleClicked,
                   [box] { box->NotifyParentCommand(command_code::kDoubleClick); });
  if (spec.visibility == Visibility::kVisible) box->Show();
  return box;
}

int ListBox::AddString(std::string_view text, std::intptr_t data) {
  return InsertString(-1, text, data);
}

int ListBox::InsertString(int index, std::string_view text, std::intptr_t data) {
  const Quiet quiet(quiet_);
  QListWidget* list = ListOf(widget());
  // A sorted list ignores the index asked for. Otherwise an index outside the list appends: with 3
  // items, both -1 and 7 become 3.
  if (style_.sorted) {
    index = SortedPosition(*list, std::string(text));
  } else if (index < 0 || index > list->count()) {
    index = list->count();
  }
  auto* item = new QListWidgetItem(ToQString(text));
  // Stored as a 64-bit number, which ItemData turns back into the caller's type.
  item->setData(kDataRole, QVariant::fromValue(static_cast<qlonglong>(data)));
  list->insertItem(index, item);
  return index;
}

bool ListBox::DeleteString(int index) {
  const Quiet quiet(quiet_);
  QListWidget* list = ListOf(widget());
  if (index < 0 || index >= list->count()) return false;
  // Qt moves the selection onto a neighbour of a removed item; the system's list keeps exactly
  // the other items' selection.
  std::vector<QListWidgetItem*> selected;
  // Collected before the removal, while the selection is still the user's. The item to be removed
  // is left out, since its pointer dangles after the delete.
  for (QListWidgetItem* item : list->selectedItems()) {
    if (item != list->item(index)) selected.push_back(item);
  }
  // takeItem gives up the list's ownership, so the item must be deleted here.
  delete list->takeItem(index);
  list->clearSelection();
  for (QListWidgetItem* item : selected) item->setSelected(true);
  return true;
}

void ListBox::Clear() {
  ListOf(widget())->clear();
}
int ListBox::Count() const {
  return ListOf(widget())->count();
}

std::string ListBox::ItemText(int index) const {
  const QListWidgetItem* item = ListOf(widget())->item(index);
  return item == nullptr ? std::string() : FromQString(item->text());
}

std::intptr_t ListBox::ItemData(int index) const {
  const QListWidgetItem* item = ListOf(widget())->item(index);
  // An index without an item gives 0, which a caller cannot tell from stored data of 0.
  return item == nullptr ? 0 : static_cast<std::intptr_t>(item->data(kDataRole).toLongLong());
}

int ListBox::FindStringExact(std::string_view text) const {
  for (int i = 0; i < Count(); ++i) {
    if (EqualsIgnoreCase(ItemText(i), text)) return i;
  }
  return -1;
}

int ListBox::CurrentSelection() const {
  const QListWidget* list = ListOf(widget());
  // With several items selected this gives the topmost one.
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->isSelected()) return i;
  }
  return -1;
}

void ListBox::SetCurrentSelection(int index) {
  const Quiet quiet(quiet_);
  QListWidget* list = ListOf(widget());
  // An index without an item, such as -1, therefore just clears the selection.
  list->clearSelection();
  if (QListWidgetItem* item = list->item(index)) {
    item->setSelected(true);
    list->setCurrentItem(item);
  }
}

void ListBox::SetSelected(int index, bool selected) {
  const Quiet quiet(quiet_);
  if (QListWidgetItem* item = ListOf(widget())->item(index)) item->setSelected(selected);
}

bool ListBox::IsSelected(int index) const {
  const QListWidgetItem* item = ListOf(widget())->item(index);
  return item != nullptr && item->isSelected();
}

std::vector<int> ListBox::SelectedIndices() const {
  std::vector<int> selected;
  for (int i = 0; i < Count(); ++i) {
    if (IsSelected(i)) selected.push_back(i);
  }
  return selected;
}

}  // namespace platform::ui
