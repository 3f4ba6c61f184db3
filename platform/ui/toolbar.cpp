/*
 * Keeps a row of buttons, works out where each one lies, and turns presses into commands or
 * notifications. ComputeLayout derives the geometry from the buttons, image lists, font and client
 * width on each query, so a change to buttons_ needs only a repaint. Buttons that do not fit go
 * behind a chevron menu, whose choice passes through PressButton to OnPress. Child controls lie
 * over separators, and the keyboard methods treat such a separator as the control's stop. Callers
 * mostly name buttons by command, which CommandToIndex turns into a position.
 */
#include "platform/ui/toolbar.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>

#include "platform/ui/menu.h"
#include "platform/ui/mnemonic.h"
#include "platform/ui/toolbar_widget.h"

namespace platform::ui {
namespace {

constexpr int kSeparatorWidth = 8;
constexpr int kMargin = 4;  // on each side of a button's content
constexpr int kImageTextGap = 4;
constexpr int kArrowPart = 14;    // the separate drop-down part
constexpr int kInlineArrow = 10;  // the arrow drawn inside a whole drop-down
constexpr int kMinButtonWidth = 24;
constexpr int kMinHeight = 22;
constexpr int kChevronWidth = 14;

bool ButtonIsSeparator(const ToolbarButton& b) {
  return b.style & button_style::kSeparator;
}
bool ButtonIsHidden(const ToolbarButton& b) {
  return b.state & button_state::kHidden;
}
bool ButtonIsEnabled(const ToolbarButton& b) {
  return b.state & button_state::kEnabled;
}

// Empty for separators and for buttons without kShowText, so ButtonWidth reserves no room for text
// that is not drawn.
std::string ShownText(const ToolbarButton& b) {
  if (!(b.style & button_style::kShowText) || ButtonIsSeparator(b)) return {};
  if (b.style & button_style::kNoPrefix) return b.text;
  return ParseMnemonic(b.text).shown;
}

}  // namespace

Toolbar::Toolbar(const WindowSpec& spec) : Window(spec, new ToolbarWidget) {
  static_cast<ToolbarWidget*>(widget())->Attach(this);
}

Toolbar* Toolbar::Create(const WindowSpec& spec) {
  auto* toolbar = new Toolbar(spec);
  Register(toolbar);
  if (spec.visibility == Visibility::kVisible) toolbar->Show();
  return toolbar;
}

// An explicit owner takes precedence over the window's usual target; OnPress sends its commands
// here.
WindowHandle Toolbar::NotificationTarget() const {
  return owner_ != WindowHandle::kNone ? owner_ : Window::NotificationTarget();
}

// There are eight list slots, 0 to 7; other numbers are ignored. A null pointer empties the slot,
// and buttons that use it then measure without an image.
void Toolbar::SetImageList(int list, ImageListRole role, std::shared_ptr<ImageList> images) {
  if (list < 0 || list >= 8) return;
  lists_[list][static_cast<int>(role)] = std::move(images);
  Relayout();
}

std::shared_ptr<ImageList> Toolbar::GetImageList(int list, ImageListRole role) const {
  if (list < 0 || list >= 8) return nullptr;
  return lists_[list][static_cast<int>(role)];
}

bool Toolbar::AddButtons(std::span<const ToolbarButton> buttons) {
  buttons_.insert(buttons_.end(), buttons.begin(), buttons.end());
  Relayout();
  return true;
}

// An index equal to ButtonCount is allowed and appends.
bool Toolbar::InsertButton(int index, const ToolbarButton& button) {
  if (index < 0 || index > ButtonCount()) return false;
  buttons_.insert(buttons_.begin() + index, button);
  Relayout();
  return true;
}

bool Toolbar::DeleteButton(int index) {
  if (index < 0 || index >= ButtonCount()) return false;
  buttons_.erase(buttons_.begin() + index);
  Relayout();
  return true;
}

// The first match wins, so when several buttons share a command, the methods that take a command
// reach only the first. Separators are matched too.
int Toolbar::CommandToIndex(int command) const {
  for (int i = 0; i < ButtonCount(); ++i) {
    if (buttons_[static_cast<std::size_t>(i)].command == command) return i;
  }
  return -1;
}

std::optional<ToolbarButton> Toolbar::ButtonAt(int index) const {
  if (index < 0 || index >= ButtonCount()) return std::nullopt;
  return buttons_[static_cast<std::size_t>(index)];
}

// An unknown command gives index -1, which ButtonAt turns into nullopt.
std::optional<ToolbarButton> Toolbar::ButtonByCommand(int command) const {
  return ButtonAt(CommandToIndex(command));
}

bool Toolbar::SetButtonInfo(int command, const ButtonUpdate& update) {
  const int index = CommandToIndex(command);
  if (index < 0) return false;
  ToolbarButton& b = buttons_[static_cast<std::size_t>(index)];
  // A copy of the old button is taken before the edits, because ButtonChanged is given both
  // states. Nothing between here and that call may insert or erase buttons, or the reference b
  // would dangle.
  const ToolbarButton before = b;
  if (update.text) b.text = *update.text;
  if (update.image) b.image = *update.image;
  if (update.state) b.state = *update.state;
  if (update.style) b.style = *update.style;
  if (update.width) b.width = *update.width;
  if (update.data) b.data = *update.data;
  Relayout();
  static_cast<ToolbarWidget*>(widget())->ButtonChanged(before, b);
  return true;
}

// Replaces the whole state byte. HideButton, EnableButton and CheckButton therefore read the state
// first and change one bit through WithBit, so the other flags survive.
bool Toolbar::SetState(int command, std::uint8_t state) {
  ButtonUpdate update;
  update.state = state;
  return SetButtonInfo(command, update);
}

std::optional<std::uint8_t> Toolbar::GetState(int command) const {
  const auto button = ButtonByCommand(command);
  if (!button) return std::nullopt;
  return button->state;
}

namespace {
// For example, clearing bit 4 in state 5 gives 1, and setting it again gives 5. The casts undo the
// promotion to int.
std::uint8_t WithBit(std::uint8_t state, std::uint8_t bit, bool on) {
  return on ? static_cast<std::uint8_t>(state | bit) : static_cast<std::uint8_t>(state & ~bit);
}
}  // namespace

bool Toolbar::HideButton(int command, bool hide) {
  const auto state = GetState(command);
  return state && SetState(command, WithBit(*state, button_state::kHidden, hide));
}

bool Toolbar::EnableButton(int command, bool enable) {
  const auto state = GetState(command);
  return state && SetState(command, WithBit(*state, button_state::kEnabled, enable));
}

bool Toolbar::CheckButton(int command, bool check) {
  const auto state = GetState(command);
  return state && SetState(command, WithBit(*state, button_state::kChecked, check));
}

bool Toolbar::IsButtonChecked(int command) const {
  const auto state = GetState(command);
  return state && (*state & button_state::kChecked);
}

// The tallest need wins. A font height of 15 gives 23, just above the minimum of 22; a 24-pixel
// image in role slot 0 raises it to 30, and a taller child control raises it further.
int Toolbar::ButtonHeight() const {
  const QFontMetrics metrics(widget()->font());
  int height = std::max(kMinHeight, metrics.height() + 8);
  for (const auto& role_lists : lists_) {
    if (role_lists[0]) height = std::max(height, role_lists[0]->image_size().height + 6);
  }
  return std::max(height, ChildControlsHeight());
}

int Toolbar::ChildControlsHeight() const {
  // Fields, push buttons and drop-downs lie over separators and take the row's height: the row
  // grows to what the tallest shown one needs, so that none is drawn cut.
  int height = 0;
  // The search goes through nested widgets as well, so a box inside a frame counts. isVisibleTo
  // asks about visibility relative to the toolbar, so the height is right even while the toolbar
  // itself is still hidden.
  for (const QWidget* child : widget()->findChildren<QWidget*>()) {
    if (!child->isVisibleTo(widget())) continue;
    if (qobject_cast<const QLineEdit*>(child) || qobject_cast<const QComboBox*>(child) ||
        qobject_cast<const QAbstractButton*>(child)) {
      height = std::max(height, child->sizeHint().height());
    }
  }
  return height;
}

// A hidden button takes no room, and an explicit width overrides all measuring. Otherwise a
// 16-pixel image with 30 pixels of text gives 16 + 4 + 30 + 8 = 58, and a separate drop-down part
// makes it 72.
int Toolbar::ButtonWidth(const ToolbarButton& b) const {
  if (ButtonIsHidden(b)) return 0;
  if (ButtonIsSeparator(b)) return b.width > 0 ? b.width : kSeparatorWidth;
  if (b.width > 0) return b.width;
  int content = 0;
  // The mixed conditional yields a temporary shared_ptr, which the const reference keeps alive to
  // the end of the method.
  const auto& list = b.image.list >= 0 && b.image.list < 8 ? lists_[b.image.list][0] : nullptr;
  if (b.image.index >= 0 && list) content += list->image_size().width;
  const std::string text = ShownText(b);
  if (!text.empty()) {
    if (content > 0) content += kImageTextGap;
    content += QFontMetrics(widget()->font()).horizontalAdvance(QString::fromStdString(text));
  }
  int width = content + 2 * kMargin;
  if (b.style & button_style::kWholeDropDown) width += kInlineArrow;
  // The minimum is applied before the separate arrow part is added, so the face keeps its 24
  // pixels and a small drop-down button comes to 38.
  if (!(b.style & button_style::kAutoSize)) width = std::max(width, kMinButtonWidth);
  if (b.style & button_style::kDropDown) width += kArrowPart;
  return width;
}

Toolbar::Layout Toolbar::ComputeLayout() const {
  Layout layout;
  const int height = ButtonHeight();
  int x = 0;
  for (const ToolbarButton& b : buttons_) {
    const int w = ButtonWidth(b);
    // Each button gets a rectangle, hidden ones a zero-width one, so that positions in rects match
    // positions in buttons_.
    layout.rects.push_back({x, 0, x + w, height});
    x += w;
  }
  const int available = ClientRect().Width();
  if (x <= available) return layout;
  // The cut is made where the chevron begins, not at the edge. With three buttons of 24 in 60
  // pixels the limit is 46: the first ends at 24 and fits, the second ends at 48 and becomes
  // first_clipped. The chevron then covers 46 to 60. Zero-width entries are passed over, so the
  // clipped index names a button that takes up room.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const Rect& r = layout.rects[i];
    if (r.Width() > 0 && r.right > available - kChevronWidth) {
      layout.first_clipped = static_cast<int>(i);
      break;
    }
  }
  if (layout.first_clipped) {
    layout.chevron = {available - kChevronWidth, 0, available, height};
  }
  return layout;
}

// Clipped buttons still get their full rectangle here; IndexAt and KeyboardItems are the ones that
// leave them out.
std::optional<Rect> Toolbar::ItemRect(int index) const {
  if (index < 0 || index >= ButtonCount()) return std::nullopt;
  return ComputeLayout().rects[static_cast<std::size_t>(index)];
}

std::optional<Rect> Toolbar::ButtonRect(int command) const {
  return ItemRect(CommandToIndex(command));
}

std::optional<int> Toolbar::FirstClippedIndex() const {
  return ComputeLayout().first_clipped;
}

std::optional<Rect> Toolbar::ChevronRect() const {
  const Layout layout = ComputeLayout();
  if (!layout.first_clipped) return std::nullopt;
  return layout.chevron;
}

// At this width ComputeLayout finds that everything fits, so no chevron appears and no room is
// added for one.
Size Toolbar::IdealSize() const {
  int width = 0;
  for (const ToolbarButton& b : buttons_) width += ButtonWidth(b);
  return {width, ButtonHeight()};
}

std::string Toolbar::DrawnText(int index) const {
  const auto button = ButtonAt(index);
  return button ? ShownText(*button) : std::string();
}

// Only asks for a repaint, since no layout is cached. Qt merges repeated update calls, so several
// changes in a row cost one paint.
void Toolbar::Relayout() {
  widget()->update();
}

std::optional<int> Toolbar::IndexAt(Point p) const {
  const Layout layout = ComputeLayout();
  for (std::size_t i = 0; i < layout.rects.size(); ++i) {
    // Clipped buttons may still have rectangles under the chevron or partly in view, so the search
    // stops at the first of them.
    if (layout.first_clipped && static_cast<int>(i) >= *layout.first_clipped) break;
    if (layout.rects[i].Contains(p)) return static_cast<int>(i);
  }
  return std::nullopt;
}

// The index must be valid, as it is used unchecked. For a button ending at x = 100 the separate
// arrow starts at 86; a whole drop-down counts as arrow everywhere.
bool Toolbar::ArrowHit(int index, Point p) const {
  const ToolbarButton& b = buttons_[static_cast<std::size_t>(index)];
  if (b.style & button_style::kWholeDropDown) return true;
  if (!(b.style & button_style::kDropDown)) return false;
  const auto rect = ItemRect(index);
  return rect && p.x >= rect->right - kArrowPart;
}

void Toolbar::OnPress(int index, bool arrow) {
  ToolbarButton& b = buttons_[static_cast<std::size_t>(index)];
  if (ButtonIsSeparator(b) || ButtonIsHidden(b) || !ButtonIsEnabled(b)) return;
  // The command is copied because the handlers called below may change buttons_, after which b
  // must not be used.
  const int command = b.command;
  // An arrow press only notifies the parent, with the button's rectangle for placing a menu; it
  // sends no command and changes no check mark.
  if (arrow) {
    ToolbarDropDown info;
    info.header.code = notify_code::kToolbarDropDown;
    info.command = command;
    info.button_rect = *ItemRect(index);
    NotifyParent(info.header);
    return;
  }
  if (b.style & button_style::kCheck) {
    const ToolbarButton before = b;
    const bool group = b.style & button_style::kGroup;
    if (group) {
      // The run of adjacent group buttons around this one has one checked button.
      auto in_group = [this](int i) {
        // All bits of kCheckGroup must be set, so any other button or a separator ends the run.
        // With group buttons at 3, 4 and 5, pressing 4 clears 3 and 5.
        return i >= 0 && i < ButtonCount() &&
               (buttons_[static_cast<std::size_t>(i)].style & button_style::kCheckGroup) ==
                   button_style::kCheckGroup;
      };
      for (int i = index - 1; in_group(i); --i) buttons_[i].state &= ~button_state::kChecked;
      for (int i = index + 1; in_group(i); ++i) buttons_[i].state &= ~button_state::kChecked;
      // Set rather than toggled: pressing the checked button of a group leaves it checked, while a
      // plain check button flips.
      b.state |= button_state::kChecked;
    } else {
      b.state ^= button_state::kChecked;
    }
    Relayout();
    static_cast<ToolbarWidget*>(widget())->ButtonChanged(before, b);
  }
  const WindowHandle target = NotificationTarget();
  if (target == WindowHandle::kNone) return;
  // Sent after the check state has changed, so a handler that asks IsButtonChecked sees the new
  // state.
  SendMessage(target, {msg::kCommand, PackCommand(command, command_code::kClicked),
                       static_cast<LParam>(static_cast<std::uintptr_t>(handle()))});
}

// A whole drop-down takes the arrow path whichever part is named; kArrow on a button without a
// drop-down counts as a face press. OnPress then turns away separators, hidden and disabled
// buttons.
void Toolbar::PressButton(int command, Part part) {
  const int index = CommandToIndex(command);
  if (index < 0) return;
  const ToolbarButton& b = buttons_[static_cast<std::size_t>(index)];
  const bool arrow = (b.style & button_style::kWholeDropDown) ||
                     (part == Part::kArrow && (b.style & button_style::kDropDown));
  OnPress(index, arrow);
}

std::string Toolbar::RequestTooltip(Point client_point) {
  const auto index = IndexAt(client_point);
  if (!index) return {};
  // Separators are asked about too: the fields and the Go button lie over them.
  const ToolbarButton& b = buttons_[static_cast<std::size_t>(*index)];
  TooltipTextRequest request;
  request.header.code = notify_code::kTooltipText;
  request.command = b.command;
  NotifyParent(request.header);
  // The answer comes back in the request itself: whatever the notified window has put in its text.
  // It stays at its default if nobody fills it in.
  return request.text;
}

void Toolbar::OpenChevron() {
  const Layout layout = ComputeLayout();
  if (!layout.first_clipped) return;
  auto menu = Menu::CreatePopup();
  for (int i = *layout.first_clipped; i < ButtonCount(); ++i) {
    const ToolbarButton& b = buttons_[static_cast<std::size_t>(i)];
    if (ButtonIsSeparator(b) || ButtonIsHidden(b)) continue;
    MenuItem item;
    // The item id is the button's command, so the menu's result can go straight to PressButton. A
    // button without text shows its command number, so that its entry is not blank.
    item.id = b.command;
    // The menu reads "&" as the button does: literal for a no-prefix button.
    item.text = b.text.empty()                        ? std::to_string(b.command)
                : (b.style & button_style::kNoPrefix) ? EscapeMnemonics(b.text)
                                                      : b.text;
    item.grayed = !ButtonIsEnabled(b);
    item.checked = b.state & button_state::kChecked;
    menu->InsertItem(menu->ItemCount(), std::move(item));
  }
  const Point at = ClientToScreen({layout.chevron.left, layout.chevron.bottom});
  const WindowHandle self = handle();
  const int chosen = TrackPopupMenu(*menu, track::kReturnCommand | track::kNoNotify, at, *this);
  // The toolbar may be destroyed while the menu is open, so the saved handle is checked before any
  // member is used. A result of 0 presses nothing.
  if (chosen != 0 && IsWindow(self)) PressButton(chosen, Part::kFace);
}

// Lists the keyboard stops from left to right: enabled buttons, separators with a focusable
// control over them, and last the chevron if there is one. Clipped buttons are left out, being
// reached through the chevron.
std::vector<int> Toolbar::KeyboardItems() const {
  const Layout layout = ComputeLayout();
  std::vector<int> items;
  for (int i = 0; i < ButtonCount(); ++i) {
    if (layout.first_clipped && i >= *layout.first_clipped) break;
    const ToolbarButton& b = buttons_[static_cast<std::size_t>(i)];
    if (ButtonIsHidden(b) || layout.rects[static_cast<std::size_t>(i)].Width() <= 0) continue;
    const bool item = ButtonIsSeparator(b) ? ControlOver(i) != nullptr : ButtonIsEnabled(b);
    if (item) items.push_back(i);
  }
  if (layout.first_clipped) items.push_back(kChevronItem);
  return items;
}

namespace {

// The part of a control that takes the keyboard focus (the control itself, or the box inside
// a frame); null when it takes none.
QWidget* FocusTarget(QWidget& control) {
  // In Qt a child of a disabled widget is disabled too, so a disabled control finds no part below
  // either and gives null.
  if ((control.focusPolicy() & Qt::TabFocus) && control.isEnabled()) return &control;
  for (QWidget* part : control.findChildren<QWidget*>()) {
    if ((part->focusPolicy() & Qt::TabFocus) && part->isEnabled() && part->isVisibleTo(&control)) {
      return part;
    }
  }
  return nullptr;
}

}  // namespace

Window* Toolbar::ControlOver(int index) const {
  const auto button = ButtonAt(index);
  const auto rect = ItemRect(index);
  if (!button || !ButtonIsSeparator(*button) || !rect || rect->Width() <= 0) return nullptr;
  // A control belongs to the separator whose horizontal centre it covers, so it need not match the
  // separator's edges. For a separator from 100 to 200, a child spanning 110 to 190 covers 150 and
  // is found.
  const int centre = (rect->left + rect->right) / 2;
  for (Window* child : Children()) {
    QWidget* part = child->widget();
    if (part == nullptr || !part->isVisibleTo(widget()) || FocusTarget(*part) == nullptr) continue;
    const QRect at = part->geometry();
    if (at.left() <= centre && centre <= at.right()) return child;
  }
  return nullptr;
}

bool Toolbar::FocusItem(int index) {
  const std::vector<int> items = KeyboardItems();
  // Only items that KeyboardItems lists now can take the focus; anything else leaves the focus
  // where it is.
  if (std::find(items.begin(), items.end(), index) == items.end()) return false;
  auto* bar = static_cast<ToolbarWidget*>(widget());
  bar->chevron_focused_ = index == kChevronItem;
  if (Window* control = index == kChevronItem ? nullptr : ControlOver(index)) {
    // The focus goes to the control itself, so the bar must forget its own focused button, or both
    // would count as focused.
    bar->focused_.reset();
    bar->update();
    FocusTarget(*control->widget())->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (index == kChevronItem) {
    bar->focused_.reset();
  } else {
    // Remembers the command rather than the index, so that inserting or deleting other buttons
    // does not move the focus to a neighbour.
    bar->focused_ = buttons_[static_cast<std::size_t>(index)].command;
  }
  // setFocus can deliver focus events at once, so focused_ and chevron_focused_ must already be
  // final here.
  bar->setFocus(Qt::OtherFocusReason);
  bar->update();
  bar->FocusedButtonChanged();
  return true;
}

// If the bar has the focus, its remembered command or chevron flag tells the item, and gives
// nullopt when that button or the chevron has gone. If a child has it, the item is the one whose
// control is or contains the focused widget.
std::optional<int> Toolbar::FocusedItem() const {
  const auto* bar = static_cast<const ToolbarWidget*>(widget());
  if (bar->hasFocus()) {
    if (bar->chevron_focused_) {
      return FirstClippedIndex() ? std::optional<int>(kChevronItem) : std::nullopt;
    }
    const int index = bar->focused_ ? CommandToIndex(*bar->focused_) : -1;
    return index >= 0 ? std::optional<int>(index) : std::nullopt;
  }
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || !bar->isAncestorOf(focus)) return std::nullopt;
  for (const int index : KeyboardItems()) {
    const Window* control = ControlOver(index);
    if (control != nullptr && control->widget()->isAncestorOf(focus)) return index;
    // Needed beside isAncestorOf, which is false for a widget and itself.
    if (control != nullptr && control->widget() == focus) return index;
  }
  return std::nullopt;
}

bool Toolbar::MoveFocus(int step) {
  const std::vector<int> items = KeyboardItems();
  if (items.empty()) return false;
  const int count = static_cast<int>(items.size());
  const auto current = FocusedItem();
  const auto at = current ? std::find(items.begin(), items.end(), *current) : items.end();
  int position = 0;
  // With no current item, a forward step enters at the first and a backward step at the last.
  if (at == items.end()) {
    position = step > 0 ? 0 : count - 1;
  } else {
    // Adding count before the second remainder keeps the result from going negative: from position
    // 0 of 3 with step -1, -1 % 3 is -1, and (-1 + 3) % 3 is 2, the last item.
    position = ((static_cast<int>(at - items.begin()) + step) % count + count) % count;
  }
  return FocusItem(items[static_cast<std::size_t>(position)]);
}

}  // namespace platform::ui
