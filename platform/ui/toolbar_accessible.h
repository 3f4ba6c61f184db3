#pragma once

#include <vector>

#include <QAccessibleWidget>

namespace platform::ui {

class ToolbarWidget;

// What assistive technology sees of a toolbar: a tool bar whose children are its shown buttons
// (drawn by the toolbar itself, so each is a virtual child with a role, a name, states and press
// actions) and the controls laid over it (fields, the Go button, hosted pages), left to right,
// then the chevron while buttons are cut off: a menu button named "More buttons".
class ToolbarAccessible : public QAccessibleWidget {
 public:
  explicit ToolbarAccessible(ToolbarWidget* widget);
  ~ToolbarAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text t) const override;

  // The child that stands for the button with this command; null when it is not shown.
  QAccessibleInterface* ButtonChild(int command) const;
  // The child that stands for the chevron; null while every button fits.
  QAccessibleInterface* ChevronChild() const;

 private:
  ToolbarWidget* toolbar_widget() const;
  std::vector<QAccessibleInterface*> Children() const;
  void NameAfterButtonBelow(QWidget& control) const;
};

// Makes every toolbar widget answer with a ToolbarAccessible; installed once, by the first
// toolbar widget.
void InstallToolbarAccessibility();

}  // namespace platform::ui
