/*
 * Paints a toolbar and passes pointer and keyboard input back to it. The attached Toolbar supplies
 * layout, buttons and images, while the widget holds the interaction state: hot_ and pressed_ are
 * button indexes, focused_ is a command, and chevron_focused_ stands for the chevron. Input
 * handlers change that state and call update(), and paintEvent later turns it into frames and
 * focus marks. Presses go out through Toolbar::OnPress, PressButton and OpenChevron. Attach has to
 * come first: until then nothing is painted and mouse presses, releases and moves are dropped.
 */
#include "platform/ui/toolbar_widget.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include "platform/ui/image_data.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/toolbar_accessible.h"

namespace platform::ui {
namespace {

QRect ToQRect(const Rect& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}

// The triangle is 6 wide and 3 high around the exact centre. QRectF keeps that centre from being
// rounded to a whole pixel: an area at 46, 0 of size 14 by 24 is centred on 53, 12, so the arrow
// runs from x 50 to 56 with its tip at y 13.5.
void DrawArrow(QPainter& painter, const QRect& area, const QColor& color) {
  const QPointF centre = QRectF(area).center();
  QPainterPath path;
  path.moveTo(centre.x() - 3, centre.y() - 1.5);
  path.lineTo(centre.x() + 3, centre.y() - 1.5);
  path.lineTo(centre.x(), centre.y() + 1.5);
  path.closeSubpath();
  painter.fillPath(path, color);
}

// A disabled button's picture: grey, half way to the toolbar's background (light or dark).
QImage Grayed(const QImage& image, const QColor& background) {
  // The conversion matters for setPixel: on an image with a colour table it would take a table
  // index, not a colour.
  QImage gray = image.convertToFormat(QImage::Format_ARGB32);
  const int back = qGray(background.rgb());
  for (int y = 0; y < gray.height(); ++y) {
    for (int x = 0; x < gray.width(); ++x) {
      const QRgb p = gray.pixel(x, y);
      // On a background of grey 240, white becomes (255 + 240) / 2 = 247 and black becomes 120.
      // Alpha is halved as well, so an opaque pixel ends at 127 and a transparent one stays
      // transparent.
      const int g = (qGray(p) + back) / 2;
      gray.setPixel(x, y, qRgba(g, g, g, qAlpha(p) / 2));
    }
  }
  return gray;
}

}  // namespace

ToolbarWidget::ToolbarWidget() {
  // Without tracking, Qt sends move events only while a mouse button is held, and hot_ would not
  // follow a pointer that merely passes over.
  setMouseTracking(true);
  setProperty(kMarker, true);
  InstallToolbarAccessibility();
}

void ToolbarWidget::paintEvent(QPaintEvent*) {
  if (toolbar_ == nullptr) return;
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const Toolbar::Layout layout = toolbar_->ComputeLayout();
  for (std::size_t i = 0; i < layout.rects.size(); ++i) {
    // Buttons from the first clipped one on are left to the chevron. With first_clipped at 5,
    // buttons 0 to 4 are painted and the loop ends.
    if (layout.first_clipped && static_cast<int>(i) >= *layout.first_clipped) break;
    if (layout.rects[i].Width() > 0)
      PaintButton(painter, static_cast<int>(i), ToQRect(layout.rects[i]));
  }
  if (layout.first_clipped) PaintChevron(painter, ToQRect(layout.chevron));
}

void ToolbarWidget::PaintChevron(QPainter& painter, const QRect& rect) {
  const QPalette& colors = palette();
  // drawRect with a one-pixel pen reaches one pixel past the rectangle's right and bottom, hence
  // the smaller numbers there. The frame spans the full width and leaves one row free above and
  // below.
  const QRect face = rect.adjusted(0, 1, -1, -2);
  if (ChevronFocused()) {
    painter.setPen(colors.color(QPalette::Mid));
    painter.drawRect(face);
  }
  painter.setPen(colors.color(QPalette::WindowText));
  painter.drawText(rect, Qt::AlignCenter, QStringLiteral("\u00BB"));
  if (ChevronFocused()) PaintFocus(painter, face.adjusted(1, 1, 0, 0));
}

void ToolbarWidget::PaintFocus(QPainter& painter, const QRect& face) {
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = face;
  option.backgroundColor = palette().color(QPalette::Window);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

// Works from the outside in: the frame first, then the arrows, the picture and the text. `content`
// is the room still free; the arrows take from its right end and the picture from its left, so the
// text gets what remains.
void ToolbarWidget::PaintButton(QPainter& painter, int index, const QRect& rect) {
  const ToolbarButton& b = toolbar_->buttons_[static_cast<std::size_t>(index)];
  const QPalette& colors = palette();
  if (b.style & button_style::kSeparator) {
    const int x = rect.center().x();
    painter.setPen(colors.color(QPalette::Mid));
    painter.drawLine(x, rect.top() + 3, x, rect.bottom() - 3);
    return;
  }
  const bool enabled = b.state & button_state::kEnabled;
  // A button looks down when its own state says so or while the mouse holds it; the second case
  // lives in pressed_ and leaves the button's state alone.
  const bool down = (b.state & (button_state::kChecked | button_state::kPressed)) ||
                    (pressed_ && *pressed_ == index);
  const bool focused = hasFocus() && focused_ && *focused_ == b.command;
  // Keyboard focus gives the same hot look as the pointer. A disabled button is never hot, though
  // it can still get the focus mark below.
  const bool hot = enabled && ((hot_ && *hot_ == index) || focused);
  // For a button 30 wide at x 0 the face starts at 1 and is 27 wide. drawRect then outlines x 1 to
  // 28, which leaves one free pixel on either side.
  const QRect face = rect.adjusted(1, 1, -2, -2);
  if (down) {
    painter.fillRect(face, colors.color(QPalette::Midlight));
    painter.setPen(colors.color(QPalette::Dark));
    painter.drawRect(face);
  } else if (hot) {
    painter.setPen(colors.color(QPalette::Mid));
    painter.drawRect(face);
  }
  QRect content = rect.adjusted(4, 0, -4, 0);
  if (b.style & button_style::kDropDown) {
    // QRect::right() is the last column inside, so right() - 13 with width 14 ends exactly at the
    // button's edge. For columns 0 to 59 the arrow takes 46 to 59, and the content ends at 42.
    const QRect arrow(rect.right() - 13, rect.top(), 14, rect.height());
    if (hot || down) {
      painter.setPen(colors.color(QPalette::Mid));
      painter.drawLine(arrow.left(), rect.top() + 3, arrow.left(), rect.bottom() - 3);
    }
    DrawArrow(painter, arrow, colors.color(QPalette::WindowText));
    content.setRight(arrow.left() - 4);
  }
  if (b.style & button_style::kWholeDropDown) {
    // This arrow is placed inside the content and gets no dividing line, unlike the separate arrow
    // part above.
    const QRect arrow(content.right() - 9, rect.top(), 10, rect.height());
    DrawArrow(painter, arrow, colors.color(QPalette::WindowText));
    content.setRight(arrow.left());
  }
  const auto role = !enabled ? ImageListRole::kDisabled
                    : hot    ? ImageListRole::kHot
                             : ImageListRole::kNormal;
  std::shared_ptr<ImageList> list = toolbar_->GetImageList(b.image.list, role);
  const bool fallback = list == nullptr;
  // A missing hot or disabled list falls back to the normal one. `fallback` is remembered because
  // a disabled button then needs its picture greyed here, while a picture from a real disabled
  // list is drawn as it is.
  if (fallback) list = toolbar_->GetImageList(b.image.list, ImageListRole::kNormal);
  // An index outside the list means no picture, and the text then starts at the left end of the
  // content.
  if (list && b.image.index >= 0 && b.image.index < list->Count()) {
    const Image picture = list->At(b.image.index);
    const QSize logical = QImageOf(picture).size();
    // The scale of what is painted on: the screen, or an image the toolbar is rendered into.
    const QPaintDevice* target =
        painter.paintEngine() ? painter.paintEngine()->paintDevice() : this;
    QImage image = QImageForScale(picture, target ? target->devicePixelRatioF() : 1.0);
    if (!enabled && fallback) image = Grayed(image, colors.color(QPalette::Window));
    // Position and size use the logical size, whatever the pixel density of `image`. A picture 16
    // high in a button 24 high starts 4 below the top.
    const int y = rect.top() + (rect.height() - logical.height()) / 2;
    painter.drawImage(QRect(QPoint(content.left(), y), logical), image);
    content.setLeft(content.left() + logical.width() + 4);
  }
  const std::string text = toolbar_->DrawnText(index);
  if (!text.empty()) {
    painter.setPen(
        colors.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(text));
  }
  if (focused) PaintFocus(painter, face.adjusted(2, 2, -1, -1));
}

// Modified keys are refused so that they can go on to other handling; Down and F4 also accept Alt.
// The caller has already removed the keypad modifier.
bool ToolbarWidget::ChevronKey(int key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (modifiers != Qt::NoModifier) return false;
      toolbar_->MoveFocus(key == Qt::Key_Left ? -1 : 1);
      return true;
    case Qt::Key_Home:
    case Qt::Key_End: {
      if (modifiers != Qt::NoModifier) return false;
      const std::vector<int> items = toolbar_->KeyboardItems();
      toolbar_->FocusItem(key == Qt::Key_Home ? items.front() : items.back());
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (modifiers != Qt::NoModifier) return false;
      toolbar_->OpenChevron();
      return true;
    case Qt::Key_Down:
    case Qt::Key_F4:
      if ((modifiers & ~Qt::AltModifier) != Qt::NoModifier) return false;
      toolbar_->OpenChevron();
      return true;
    default:
      return false;
  }
}

void ToolbarWidget::keyPressEvent(QKeyEvent* event) {
  // The chevron gets the key first, provided some button is still clipped. A key it refuses goes
  // on to the button handling below, which finds a button only if focused_ is set too. The keypad
  // modifier is masked because Qt sets it for the keypad's Enter and arrows.
  if (toolbar_ != nullptr && chevron_focused_ && toolbar_->FirstClippedIndex() &&
      ChevronKey(event->key(), event->modifiers() & ~Qt::KeypadModifier)) {
    return;
  }
  // The command is looked up again for every key, since a button's index shifts when others are
  // added or removed. A command that no longer has a button gives a negative index, and the key
  // goes to QWidget.
  const int index = toolbar_ != nullptr && focused_ ? toolbar_->CommandToIndex(*focused_) : -1;
  if (index < 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  const ToolbarButton& b = toolbar_->buttons_[static_cast<std::size_t>(index)];
  const bool drops_down = b.style & (button_style::kDropDown | button_style::kWholeDropDown);
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (modifiers != Qt::NoModifier) break;
      toolbar_->MoveFocus(event->key() == Qt::Key_Left ? -1 : 1);
      return;
    case Qt::Key_Home:
    case Qt::Key_End: {
      if (modifiers != Qt::NoModifier) break;
      const std::vector<int> items = toolbar_->KeyboardItems();
      // front() and back() need at least one item. With none, the key is still consumed.
      if (!items.empty())
        toolbar_->FocusItem(event->key() == Qt::Key_Home ? items.front() : items.back());
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (modifiers != Qt::NoModifier) break;
      toolbar_->PressButton(b.command, Toolbar::Part::kFace);
      return;
    case Qt::Key_Down:
    case Qt::Key_F4:
      // The arrow key (alone or with Alt) opens a drop-down, as it does in a drop-down list.
      if (!drops_down || (modifiers & ~Qt::AltModifier) != Qt::NoModifier) break;
      // True selects the drop-down part, as a mouse press on the arrow does; false, used on mouse
      // release, is the face.
      toolbar_->OnPress(index, true);
      return;
    default:
      break;
  }
  // The base class ignores the key, which lets Qt offer it to the parent widget.
  QWidget::keyPressEvent(event);
}

void ToolbarWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void ToolbarWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // A menu opened from a button takes the focus for a while and gives it back.
  if (event->reason() != Qt::PopupFocusReason) {
    // Focus that really leaves drops the keyboard position. After a popup it is kept, so the same
    // button is marked again when the menu closes.
    focused_.reset();
    chevron_focused_ = false;
  }
  update();
}

void ToolbarWidget::ButtonChanged(const ToolbarButton& before, const ToolbarButton& after) {
  // With no assistive technology listening, there is no reason to look up accessible objects.
  if (!QAccessible::isActive()) return;
  auto* self = static_cast<ToolbarAccessible*>(QAccessible::queryAccessibleInterface(this));
  QAccessibleInterface* button = self ? self->ButtonChild(after.command) : nullptr;
  if (button == nullptr) return;
  if (before.text != after.text) {
    QAccessibleEvent event(button, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
  // XOR leaves the bits that differ. If only kChecked was switched, on or off, only `checked` is
  // set below: the event names the states that changed, not their new values.
  const std::uint8_t changed = before.state ^ after.state;
  if (changed != 0) {
    QAccessible::State states;
    states.disabled = (changed & button_state::kEnabled) != 0;
    states.checked = (changed & button_state::kChecked) != 0;
    states.pressed = (changed & button_state::kPressed) != 0;
    states.invisible = (changed & button_state::kHidden) != 0;
    QAccessibleStateChangeEvent event(button, states);
    QAccessible::updateAccessibility(&event);
  }
}

void ToolbarWidget::FocusedButtonChanged() {
  // One of the two must be set, because focused_ is dereferenced below whenever the chevron is not
  // the one focused.
  if (!QAccessible::isActive() || (!focused_ && !chevron_focused_)) return;
  auto* self = static_cast<ToolbarAccessible*>(QAccessible::queryAccessibleInterface(this));
  if (self == nullptr) return;
  if (QAccessibleInterface* button =
          chevron_focused_ ? self->ChevronChild() : self->ButtonChild(*focused_)) {
    QAccessibleEvent event(button, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

void ToolbarWidget::mousePressEvent(QMouseEvent* event) {
  if (toolbar_ == nullptr || event->button() != Qt::LeftButton) return;
  const Point p{event->position().toPoint().x(), event->position().toPoint().y()};
  // The chevron is tested before the buttons, so a point on it never counts as a button press.
  if (const auto chevron = toolbar_->ChevronRect(); chevron && chevron->Contains(p)) {
    toolbar_->OpenChevron();
    return;
  }
  const auto index = toolbar_->IndexAt(p);
  if (!index) return;
  if (toolbar_->ArrowHit(*index, p)) {
    // The arrow acts on the press itself, the face on release. pressed_ is set around the call so
    // that the button is painted down while a menu runs its own event loop, and is cleared
    // afterwards because the release may have gone to the menu.
    pressed_ = index;
    update();
    toolbar_->OnPress(*index, true);  // the owner may run a menu in here
    pressed_.reset();
    update();
    return;
  }
  pressed_ = index;
  update();
}

void ToolbarWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (toolbar_ == nullptr || !pressed_) return;
  const int index = *pressed_;
  // Cleared before OnPress, so that anything the owner runs in there finds no button held.
  pressed_.reset();
  update();
  const Point p{event->position().toPoint().x(), event->position().toPoint().y()};
  // The press counts only if the pointer is still over the same button. Dragging off gives another
  // index or none, and neither equals `index`, so this is how a user backs out of a click.
  if (toolbar_->IndexAt(p) == index) toolbar_->OnPress(index, false);
}

void ToolbarWidget::mouseMoveEvent(QMouseEvent* event) {
  if (toolbar_ == nullptr) return;
  const QPoint at = event->position().toPoint();
  const auto index = toolbar_->IndexAt({at.x(), at.y()});
  // Both sides are optionals, so entering, leaving and changing buttons all show as a difference.
  // Moves within one button cause no repaint.
  if (index != hot_) {
    hot_ = index;
    update();
  }
}

void ToolbarWidget::leaveEvent(QEvent*) {
  hot_.reset();
  update();
}

bool ToolbarWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && toolbar_ != nullptr) {
    auto* help = static_cast<QHelpEvent*>(event);
    const std::string text = toolbar_->RequestTooltip({help->pos().x(), help->pos().y()});
    if (text.empty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
    }
    // The event counts as handled even without a text; passing it on would let QWidget show its
    // own tooltip.
    return true;
  }
  return QWidget::event(event);
}

}  // namespace platform::ui
