/*
 * Builds the tree that assistive technology reads for a toolbar through Qt's accessibility
 * framework. Once the factory is installed, Qt's query for a marked toolbar widget yields a
 * ToolbarAccessible, which puts its child list together afresh for each question: virtual button
 * interfaces and real child widgets sorted by position, then the chevron. The virtual interfaces
 * keep no copy of the toolbar's data but look it up at each call. Qt's cache owns them, and a map
 * shared by all toolbars remembers their ids so that the same object is handed out again. Actions
 * travel the other way, as queued calls into the toolbar.
 */
#include "platform/ui/toolbar_accessible.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include <QPointer>
#include <QWindow>

#include "platform/ui/toolbar.h"
#include "platform/ui/toolbar_widget.h"

namespace platform::ui {
namespace {

// One button of a toolbar, which has no widget of its own.
class ButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // The button is held by command, not by index, so the interface still means the same button
  // after others are inserted or deleted before it.
  ButtonAccessible(ToolbarWidget* widget, int command) : widget_(widget), command_(command) {}

  // Valid as long as the toolbar has a button with this command. A hidden button stays valid here,
  // although ButtonChild no longer offers it.
  bool isValid() const override { return Button().has_value(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    Toolbar* toolbar = Bar();
    const int index = toolbar ? toolbar->CommandToIndex(command_) : -1;
    if (index < 0) return {};
    // Trailing spaces only pad a button to its width.
    const QString shown = QString::fromStdString(toolbar->DrawnText(index)).trimmed();
    // A button that draws no text is named by its tooltip. The description leaves the tooltip out
    // when it equals the drawn text, so a reader doesn't say the same words twice.
    switch (t) {
      case QAccessible::Name:
        return shown.isEmpty() ? Tooltip() : shown;
      case QAccessible::Description: {
        const QString tip = Tooltip();
        return tip == shown ? QString() : tip;
      }
      default:
        return {};
    }
  }

  QRect rect() const override {
    Toolbar* toolbar = Bar();
    const auto r = toolbar ? toolbar->ButtonRect(command_) : std::nullopt;
    if (!r) return {};
    // The toolbar answers in client coordinates while Qt expects screen coordinates, so the corner
    // is mapped and the size kept. A hidden button's rectangle comes out empty.
    return QRect(widget_->mapToGlobal(QPoint(r->left, r->top)), QSize(r->Width(), r->Height()));
  }

  QAccessible::Role role() const override {
    const auto b = Button();
    if (!b) return QAccessible::PushButton;
    // Tested before kDropDown: a button carrying both flags raises the menu from its whole face,
    // so it counts as a menu button and not as a split one.
    if (b->style & button_style::kWholeDropDown) return QAccessible::ButtonMenu;
    if (b->style & button_style::kDropDown) return QAccessible::ButtonDropDown;
    return QAccessible::PushButton;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    const auto b = Button();
    // Past this check widget_ and Bar() are not null, since Button() finds nothing without them;
    // the lines below rely on that.
    if (!b) {
      s.invalid = true;
      return s;
    }
    s.disabled = !(b->state & button_state::kEnabled);
    s.checkable = (b->style & button_style::kCheck) != 0;
    s.checked = (b->state & button_state::kChecked) != 0;
    s.pressed = (b->state & button_state::kPressed) != 0;
    s.hasPopup = (b->style & (button_style::kDropDown | button_style::kWholeDropDown)) != 0;
    s.focusable = !s.disabled;
    s.focused = widget_->hasFocus() && widget_->FocusedCommand() == command_;
    // A button the width cuts off is offered by the chevron and not drawn.
    const auto clipped = Bar()->FirstClippedIndex();
    // Everything from the first clipped index on is cut off. With six buttons and a first clipped
    // index of 5, the button at 5 is offscreen and the one at 4 is not.
    s.offscreen = clipped && Bar()->CommandToIndex(command_) >= *clipped;
    s.invisible = s.offscreen;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast has to name the action base: it is a second base at another address than this, and
    // the void pointer returned carries no type by which the caller could adjust it.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override {
    const auto b = Button();
    // A disabled button offers no actions. doAction checks names against this list, so this also
    // keeps a disabled or deleted button from being pressed through it.
    if (!b || !(b->state & button_state::kEnabled)) return {};
    QStringList names{pressAction()};
    if (b->style & button_style::kCheck) names << toggleAction();
    if (b->style & (button_style::kDropDown | button_style::kWholeDropDown)) {
      names << showMenuAction();
    }
    return names;
  }

  void doAction(const QString& name) override {
    if (!actionNames().contains(name)) return;
    // Press and toggle both go to the face, where a press is what toggles a check button; showing
    // the menu goes to the arrow part.
    const Toolbar::Part part =
        name == showMenuAction() ? Toolbar::Part::kArrow : Toolbar::Part::kFace;
    // Later, from the event loop: a press may run a menu or a dialog, and the assistive
    // technology that asked waits for its answer.
    QPointer<ToolbarWidget> widget = widget_;
    // The lambda takes copies and not this, because the interface may be deleted before the event
    // loop reaches the call. The button is looked up again by command at that time.
    const int command = command_;
    QMetaObject::invokeMethod(
        widget_.data(),
        [widget, command, part] {
          if (widget && widget->toolbar()) widget->toolbar()->PressButton(command, part);
        },
        Qt::QueuedConnection);
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  Toolbar* Bar() const { return widget_ ? widget_->toolbar() : nullptr; }
  std::optional<ToolbarButton> Button() const {
    Toolbar* toolbar = Bar();
    return toolbar ? toolbar->ButtonByCommand(command_) : std::nullopt;
  }
  // The toolbar finds a tooltip by point, so the middle of the button is asked about: a button
  // from 10 to 40 across is asked at x = 25. The owner answers each time; nothing is cached.
  QString Tooltip() const {
    Toolbar* toolbar = Bar();
    const auto r = toolbar ? toolbar->ButtonRect(command_) : std::nullopt;
    if (!r) return {};
    return QString::fromStdString(
        toolbar->RequestTooltip({(r->left + r->right) / 2, (r->top + r->bottom) / 2}));
  }

  // Becomes null by itself when the widget is destroyed, which Qt's cache may let this object
  // outlive. Methods reach the toolbar through Bar(), which passes that null on.
  QPointer<ToolbarWidget> widget_;
  int command_;
};

// The chevron, which offers the buttons the toolbar's width cuts off as a menu.
class ChevronAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit ChevronAccessible(ToolbarWidget* widget) : widget_(widget) {}

  // Validity follows the layout: false while all buttons fit, and true again on the same object
  // once the width cuts one off.
  bool isValid() const override { return Chevron().has_value(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QStringLiteral("More buttons") : QString();
  }
  QRect rect() const override {
    const auto r = Chevron();
    if (!r) return {};
    return QRect(widget_->mapToGlobal(QPoint(r->left, r->top)), QSize(r->Width(), r->Height()));
  }
  QAccessible::Role role() const override { return QAccessible::ButtonMenu; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!Chevron()) {
      s.invalid = true;
      return s;
    }
    s.hasPopup = true;
    s.focusable = true;
    s.focused = widget_->ChevronFocused();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override {
    if (!Chevron()) return {};
    // Both names lead to the same menu; doAction does not tell them apart.
    return {pressAction(), showMenuAction()};
  }
  void doAction(const QString& name) override {
    if (!actionNames().contains(name)) return;
    // Later, from the event loop, as for a button: the menu runs its own loop.
    QPointer<ToolbarWidget> widget = widget_;
    QMetaObject::invokeMethod(
        widget_.data(),
        [widget] {
          if (widget && widget->toolbar()) widget->toolbar()->OpenChevron();
        },
        Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  std::optional<Rect> Chevron() const {
    return widget_ && widget_->toolbar() ? widget_->toolbar()->ChevronRect() : std::nullopt;
  }

  QPointer<ToolbarWidget> widget_;
};

// The key under which a toolbar's chevron interface is kept beside its buttons' (no command).
constexpr int kChevronKey = std::numeric_limits<int>::min();

// Dynamic property set on a control whose name was taken from a button. It tells such a name from
// one given by the program, so the former can be refreshed and the latter is left alone.
constexpr char kNamedAfterButton[] = "platform_ui_named_after_button";

QAccessibleInterface* ToolbarFactory(const QString& class_name, QObject* object) {
  // Asked about every object that has no interface yet, some of them half made or from other
  // libraries: only plain widgets carrying the toolbar's mark are looked at further.
  if (object == nullptr || class_name != QLatin1String("QWidget") || !object->isWidgetType()) {
    return nullptr;
  }
  // The static_cast below checks nothing at run time, so this property must be set on
  // ToolbarWidget objects alone.
  if (!object->property(ToolbarWidget::kMarker).toBool()) return nullptr;
  return new ToolbarAccessible(static_cast<ToolbarWidget*>(object));
}

// The button interfaces of each toolbar, by command; owned by Qt's interface cache.
std::map<const ToolbarAccessible*, std::map<int, QAccessible::Id>>& ButtonIds() {
  // Allocated once and never freed, so the map still exists if a ToolbarAccessible is destroyed
  // during program exit, after static objects are gone.
  static auto* ids = new std::map<const ToolbarAccessible*, std::map<int, QAccessible::Id>>;
  return *ids;
}

}  // namespace

ToolbarAccessible::ToolbarAccessible(ToolbarWidget* widget)
    : QAccessibleWidget(widget, QAccessible::ToolBar) {}

ToolbarAccessible::~ToolbarAccessible() {
  const auto found = ButtonIds().find(this);
  // A toolbar whose children were never asked for has no entry.
  if (found == ButtonIds().end()) return;
  // The ids are moved out and the entry erased before the interfaces are deleted, so no lookup
  // meets a half-deleted set. The entry must go in any case: a later ToolbarAccessible at the same
  // address would otherwise inherit these ids.
  const std::map<int, QAccessible::Id> ids = std::move(found->second);
  ButtonIds().erase(found);
  for (const auto& [command, id] : ids) QAccessible::deleteAccessibleInterface(id);
}

ToolbarWidget* ToolbarAccessible::toolbar_widget() const {
  return static_cast<ToolbarWidget*>(widget());
}

QAccessibleInterface* ToolbarAccessible::ButtonChild(int command) const {
  Toolbar* toolbar = toolbar_widget()->toolbar();
  const auto button = toolbar ? toolbar->ButtonByCommand(command) : std::nullopt;
  if (!button || (button->style & button_style::kSeparator) ||
      (button->state & button_state::kHidden)) {
    return nullptr;
  }
  std::map<int, QAccessible::Id>& ids = ButtonIds()[this];
  // Handing out the same object matters because indexOfChild compares pointers. An id whose
  // interface Qt has already dropped yields null, and a new interface then takes its place in the
  // map.
  if (const auto known = ids.find(command); known != ids.end()) {
    if (QAccessibleInterface* iface = QAccessible::accessibleInterface(known->second)) {
      return iface;
    }
  }
  auto* iface = new ButtonAccessible(toolbar_widget(), command);
  // Registering passes ownership to Qt's cache; from here on the interface is deleted through its
  // id, as the destructor does.
  ids[command] = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

QAccessibleInterface* ToolbarAccessible::ChevronChild() const {
  Toolbar* toolbar = toolbar_widget()->toolbar();
  // The kept interface stays registered while the chevron is away, and is returned again when it
  // comes back.
  if (toolbar == nullptr || !toolbar->ChevronRect()) return nullptr;
  std::map<int, QAccessible::Id>& ids = ButtonIds()[this];
  if (const auto known = ids.find(kChevronKey); known != ids.end()) {
    if (QAccessibleInterface* iface = QAccessible::accessibleInterface(known->second)) {
      return iface;
    }
  }
  auto* iface = new ChevronAccessible(toolbar_widget());
  ids[kChevronKey] = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

std::vector<QAccessibleInterface*> ToolbarAccessible::Children() const {
  std::vector<std::pair<int, QAccessibleInterface*>> placed;
  if (Toolbar* toolbar = toolbar_widget()->toolbar()) {
    for (int i = 0; i < toolbar->ButtonCount(); ++i) {
      const ToolbarButton b = *toolbar->ButtonAt(i);
      // Null for separators and hidden buttons, which therefore take no place in the list.
      if (QAccessibleInterface* iface = ButtonChild(b.command)) {
        placed.emplace_back(toolbar->ItemRect(i)->left, iface);
      }
    }
  }
  for (QObject* object : toolbar_widget()->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    // isVisibleTo asks whether the control would show if the toolbar did, so the list is the same
    // before the toolbar itself is on screen. Popups and dialogs parented to the toolbar are
    // windows of their own and are passed over.
    if (child == nullptr || child->isWindow() || !child->isVisibleTo(toolbar_widget())) continue;
    // Done before the interface is queried and on each listing, so an inherited name follows
    // changes in the button's text or tooltip.
    NameAfterButtonBelow(*child);
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child)) {
      placed.emplace_back(child->x(), iface);
    }
  }
  // Sorts by left edge in the toolbar's coordinates: buttons at 0 and 200 and a field at 50 come
  // out as button, field, button. The stable sort keeps a button ahead of a control that starts at
  // the same x, since buttons were added first.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QAccessibleInterface*> children;
  for (const auto& [x, iface] : placed) children.push_back(iface);
  // Last, as it is drawn: at the right end, over whatever the width cuts off.
  if (QAccessibleInterface* chevron = ChevronChild()) children.push_back(chevron);
  return children;
}

void ToolbarAccessible::NameAfterButtonBelow(QWidget& control) const {
  // A control laid over a button (a content button's live page, the ticker) stands for that
  // button: it carries the button's name unless it was given one of its own.
  if (!control.accessibleName().isEmpty() && !control.property(kNamedAfterButton).toBool()) {
    return;
  }
  Toolbar* toolbar = toolbar_widget()->toolbar();
  // The control's centre decides which button it stands for, so an overlap at its edges does not
  // matter.
  const auto index =
      toolbar ? toolbar->IndexAt({control.geometry().center().x(), control.geometry().center().y()})
              : std::nullopt;
  const auto button = index ? toolbar->ButtonAt(*index) : std::nullopt;
  // A control over a separator, such as an edit field in a gap, has no button to speak for and
  // keeps its name as it is.
  if (!button || (button->style & button_style::kSeparator)) return;
  if (QAccessibleInterface* below = ButtonChild(button->command)) {
    control.setAccessibleName(below->text(QAccessible::Name));
    control.setProperty(kNamedAfterButton, true);
  }
}

int ToolbarAccessible::childCount() const {
  // Count, child and index are all derived from Children(), so they agree with each other as long
  // as the toolbar does not change between the calls.
  return static_cast<int>(Children().size());
}

QAccessibleInterface* ToolbarAccessible::child(int index) const {
  const std::vector<QAccessibleInterface*> children = Children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return children[static_cast<std::size_t>(index)];
}

int ToolbarAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const std::vector<QAccessibleInterface*> children = Children();
  const auto found = std::find(children.begin(), children.end(), child);
  return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

QAccessibleInterface* ToolbarAccessible::childAt(int x, int y) const {
  for (QAccessibleInterface* child : Children()) {
    // A button the width cuts off may still lie under the chevron: the chevron is what is seen.
    if (child->rect().contains(x, y) && !child->state().invisible) return child;
  }
  return nullptr;
}

QString ToolbarAccessible::text(QAccessible::Text t) const {
  QString own = QAccessibleWidget::text(t);
  // A toolbar window's text (the toolbar's name) names it when nothing else does.
  if (t == QAccessible::Name && own.isEmpty()) own = widget()->windowTitle();
  if (t == QAccessible::Name && own.isEmpty()) own = QStringLiteral("Toolbar");
  return own;
}

void InstallToolbarAccessibility() {
  // A static local is initialised once, so the factory is installed on the first call and later
  // calls do nothing.
  static const bool installed = [] {
    QAccessible::installFactory(&ToolbarFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace platform::ui
