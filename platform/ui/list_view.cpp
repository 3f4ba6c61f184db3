/*
 * Shows rows as childless top-level items of a Qt tree widget, so a row's index is its top-level
 * index. Create connects Qt's itemChanged signal to a handler that describes the change and passes
 * it to the parent. Qt emits that signal for changes made by code as well, so the calls that
 * insert a row, set a text or set a check turn notifying_ off around their work.
 */
#include "platform/ui/list_view.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "platform/ui/qt_text.h"

namespace platform::ui {
namespace {

QTreeWidget* TreeOf(QWidget* widget) {
  return static_cast<QTreeWidget*>(widget);
}

}  // namespace

ListView::ListView(const WindowSpec& spec, QWidget* widget, const ListViewStyle& style)
    : Window(spec, widget), style_(style) {}

ListView* ListView::Create(const WindowSpec& spec, const ListViewStyle& style) {
  auto* tree = new QTreeWidget;
  // Rows have no children, so the room for expand arrows would stay empty.
  tree->setRootIsDecorated(false);
  tree->setHeaderHidden(!style.header);
  // A new tree widget starts with one column; from zero, the first InsertColumn creates column 0.
  tree->setColumnCount(0);
  auto* view = new ListView(spec, tree, style);
  Register(view);
  QObject::connect(tree, &QTreeWidget::itemChanged, [view, tree](QTreeWidgetItem* item, int) {
    if (!view->notifying_) return;
    ListViewItemChange change;
    change.header.code = notify_code::kListViewItemChanged;
    change.item = tree->indexOfTopLevelItem(item);
    change.is_checked = item->checkState(0) == Qt::Checked;
    // Qt hands over only the new state. The box has two states, so the earlier one is the
    // opposite.
    change.was_checked = !change.is_checked;
    // Both selection fields get the same value, so a receiver comparing old and new sees only the
    // check differ.
    change.is_selected = change.was_selected = item->isSelected();
    // The parent is given the header, but the record around it lives on this stack frame and is
    // gone once the handler returns.
    view->NotifyParent(change.header);
  });
  if (spec.visibility == Visibility::kVisible) view->Show();
  return view;
}

int ListView::InsertColumn(int index, std::string_view title, int width) {
  QTreeWidget* tree = TreeOf(widget());
  const int count = tree->columnCount();
  if (index < 0 || index > count) index = count;
  QStringList titles;
  // The labels are set again as a whole, so the old titles are gathered first: "Name", "Size" with
  // "Type" inserted at 1 becomes "Name", "Type", "Size".
  for (int i = 0; i < count; ++i) titles << tree->headerItem()->text(i);
  titles.insert(index, ToQString(title));
  tree->setColumnCount(count + 1);
  tree->setHeaderLabels(titles);
  SetColumnWidth(index, width);
  return index;
}

void ListView::SetColumnWidth(int column, int width) {
  QTreeWidget* tree = TreeOf(widget());
  if (width == kAutoWidth) {
    // This fits the column once, to what it holds now; rows added later do not widen it.
    tree->resizeColumnToContents(column);
  } else {
    tree->setColumnWidth(column, width);
  }
}

int ListView::ColumnWidth(int column) const {
  return TreeOf(widget())->columnWidth(column);
}
int ListView::ColumnCount() const {
  return TreeOf(widget())->columnCount();
}

int ListView::InsertItem(int index, std::string_view text) {
  QTreeWidget* tree = TreeOf(widget());
  // Without any column the row's text would have no place to show.
  if (tree->columnCount() == 0) tree->setColumnCount(1);
  const int count = tree->topLevelItemCount();
  if (index < 0 || index > count) index = count;
  // The flag is later set to true, not restored to its former value, so these quiet stretches must
  // not be nested.
  notifying_ = false;
  auto* item = new QTreeWidgetItem(QStringList{ToQString(text)});
  if (style_.check_boxes) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a box only for an item that has a check state, so the flag alone would show none.
    item->setCheckState(0, Qt::Unchecked);
  }
  tree->insertTopLevelItem(index, item);
  notifying_ = true;
  return index;
}

bool ListView::SetItemText(int item, int column, std::string_view text) {
  QTreeWidgetItem* row = TreeOf(widget())->topLevelItem(item);
  if (row == nullptr || column < 0) return false;
  notifying_ = false;
  row->setText(column, ToQString(text));
  notifying_ = true;
  return true;
}

std::string ListView::ItemText(int item, int column) const {
  const QTreeWidgetItem* row = TreeOf(widget())->topLevelItem(item);
  return row == nullptr ? std::string() : FromQString(row->text(column));
}

bool ListView::DeleteItem(int item) {
  // The tree gives up ownership, so the row is deleted here. An index out of range gives null,
  // which delete ignores.
  QTreeWidgetItem* row = TreeOf(widget())->takeTopLevelItem(item);
  delete row;
  return row != nullptr;
}

void ListView::Clear() {
  TreeOf(widget())->clear();
}
int ListView::Count() const {
  return TreeOf(widget())->topLevelItemCount();
}

bool ListView::SetChecked(int item, bool checked) {
  QTreeWidgetItem* row = TreeOf(widget())->topLevelItem(item);
  // Setting a state in a list without check boxes would make a box appear in that one row.
  if (row == nullptr || !style_.check_boxes) return false;
  notifying_ = false;
  row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  notifying_ = true;
  return true;
}

bool ListView::IsChecked(int item) const {
  const QTreeWidgetItem* row = TreeOf(widget())->topLevelItem(item);
  // A row without a box has no stored state, which Qt reads as unchecked.
  return row != nullptr && row->checkState(0) == Qt::Checked;
}

void ListView::SetSelected(int item) {
  QTreeWidget* tree = TreeOf(widget());
  // An index without a row leaves nothing selected.
  tree->clearSelection();
  if (QTreeWidgetItem* row = tree->topLevelItem(item)) {
    row->setSelected(true);
    tree->setCurrentItem(row);
  }
}

int ListView::SelectedItem() const {
  const QTreeWidget* tree = TreeOf(widget());
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    if (tree->topLevelItem(i)->isSelected()) return i;
  }
  return -1;
}

}  // namespace platform::ui
