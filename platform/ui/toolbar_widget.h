#pragma once

#include <optional>

#include <QWidget>

namespace platform::ui {

class Toolbar;
struct ToolbarButton;

// Draws a toolbar's buttons and turns the pointer's actions into presses, drop-downs and
// tooltip requests; what a button is and where it lies is the Toolbar's.
class ToolbarWidget : public QWidget {
 public:
  ToolbarWidget();
  // The property every toolbar widget carries, by which its accessibility is found.
  static constexpr char kMarker[] = "platform_ui_toolbar_widget";
  void Attach(Toolbar* toolbar) { toolbar_ = toolbar; }
  // The toolbar this widget draws (null before Attach), for tools that look for a button.
  Toolbar* toolbar() const { return toolbar_; }
  // The command of the button the keyboard is on, while the widget has the focus.
  std::optional<int> FocusedCommand() const { return hasFocus() ? focused_ : std::nullopt; }
  // Whether the keyboard is on the chevron.
  bool ChevronFocused() const { return hasFocus() && chevron_focused_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  friend class Toolbar;
  void PaintButton(QPainter& painter, int index, const QRect& rect);
  void PaintChevron(QPainter& painter, const QRect& rect);
  void PaintFocus(QPainter& painter, const QRect& face);
  // Keys while the keyboard is on the chevron; false for a key it does not take.
  bool ChevronKey(int key, Qt::KeyboardModifiers modifiers);
  // Tells assistive technology which button the keyboard is on now, and what changed on one.
  void FocusedButtonChanged();
  void ButtonChanged(const ToolbarButton& before, const ToolbarButton& after);
  Toolbar* toolbar_ = nullptr;
  std::optional<int> hot_;
  std::optional<int> pressed_;
  // The command of the button the keyboard is on (buttons move when others come and go).
  std::optional<int> focused_;
  bool chevron_focused_ = false;  // the keyboard is on the chevron rather than a button
};

}  // namespace platform::ui
