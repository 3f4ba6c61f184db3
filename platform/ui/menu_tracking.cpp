#include "platform/ui/menu_tracking.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QPixmap>

#include "platform/ui/image_data.h"
#include "platform/ui/real_ui.h"
#include "platform/ui/window.h"

namespace platform::ui {
namespace {

constexpr char kIdProperty[] = "platform_ui_item";

bool HasEnabledAction(const QMenu& menu, int id) {
  for (const QAction* action : menu.actions()) {
    if (const QMenu* sub = action->menu()) {
      if (HasEnabledAction(*sub, id)) return true;
    } else if (!action->isSeparator() && action->property(kIdProperty).toInt() == id) {
      return action->isEnabled();
    }
  }
  return false;
}

}  // namespace

MenuTrackingImpl::MenuTrackingImpl(const Menu& menu, std::uint32_t flags, Point point,
                                   Window& owner)
    : menu_(menu), flags_(flags), point_(point), owner_(owner), owner_handle_(owner.handle()) {
  qmenu_.reset(Build(menu, nullptr));
}

MenuTrackingImpl::~MenuTrackingImpl() = default;

QMenu* MenuTrackingImpl::Build(const Menu& menu, QWidget* parent) {
  auto* qmenu = new QMenu(parent);
  QActionGroup* radios = nullptr;
  for (const MenuItem& item : menu.items()) {
    // Qt reads "&" and "&&" in action texts as this system does, so the text goes in unchanged.
    const QString text = QString::fromStdString(item.text);
    if (item.kind == MenuItem::Kind::kSeparator) {
      qmenu->addSeparator();
      continue;
    }
    if (item.kind == MenuItem::Kind::kSubmenu) {
      QMenu* sub = Build(*item.submenu, qmenu);
      sub->setTitle(text);
      QAction* action = qmenu->addMenu(sub);
      QObject::connect(action, &QAction::hovered, [this] { Report(0, menu_select::kPopup); });
      continue;
    }
    QAction* action = qmenu->addAction(text);
    if (!item.image.IsNull()) {
      // Both sizes: the menu draws the one that fits the screen's scale.
      QIcon icon(QPixmap::fromImage(QImageOf(item.image)));
      if (const Image sharp = item.image.Sharp(); !sharp.IsNull()) {
        icon.addPixmap(QPixmap::fromImage(QImageOf(sharp)));
      }
      action->setIcon(icon);
    }
    action->setProperty(kIdProperty, item.id);
    action->setEnabled(!item.grayed);
    if (item.checked || item.radio) {
      action->setCheckable(true);
      action->setChecked(item.checked);
      if (item.radio) {
        if (radios == nullptr) radios = new QActionGroup(qmenu);
        radios->addAction(action);
      }
    }
    const int id = item.id;
    QObject::connect(action, &QAction::hovered, [this, id] { Report(id, 0); });
  }
  return qmenu;
}

Rect MenuTrackingImpl::PlacedRect() const {
  const QSize hint = qmenu_->sizeHint();
  return AlignedMenuRect(point_, {hint.width(), hint.height()}, flags_);
}

void MenuTrackingImpl::Report(int id, int bits) {
  if (flags_ & track::kNoNotify) return;
  SendMessage(owner_handle_, {msg::kMenuSelect, PackCommand(id, bits), 0});
}

void MenuTrackingImpl::Hover(int id) {
  const MenuItem* item = menu_.FindItem(id);
  Report(id, item == nullptr ? menu_select::kPopup : 0);
}

bool MenuTrackingImpl::Choosable(int id) const {
  return id != 0 && HasEnabledAction(*qmenu_, id);
}

void MenuTrackingImpl::ReportClosed() {
  Report(0xFFFF, menu_select::kClosed);
}

Image MenuTrackingImpl::Render() const {
  qmenu_->ensurePolished();
  qmenu_->resize(qmenu_->sizeHint());
  return ImageFromQImage(qmenu_->grab().toImage());
}

int RunMenuForReal(MenuTracking& tracking) {
  auto& impl = static_cast<MenuTrackingImpl&>(tracking);
  const Rect placed = impl.PlacedRect();
  QAction* chosen = impl.qmenu().exec(QPoint(placed.left, placed.top));
  return chosen == nullptr ? 0 : chosen->property(kIdProperty).toInt();
}

int TrackPopupMenu(const Menu& menu, std::uint32_t flags, Point screen_point, Window& owner) {
  const WindowHandle owner_handle = owner.handle();
  int chosen = 0;
  {
    MenuTrackingImpl tracking(menu, flags, screen_point, owner);
    chosen = CurrentModalHandler().AnswerMenu(tracking);
    // Nothing is chosen for a window that went while its menu was open.
    if (!IsWindow(owner_handle) || !tracking.Choosable(chosen)) chosen = 0;
    tracking.ReportClosed();
  }
  if (flags & track::kReturnCommand) return chosen;
  if (chosen != 0) {
    PostMessage(owner_handle, {msg::kCommand, PackCommand(chosen, command_code::kClicked), 0});
  }
  return chosen != 0 ? 1 : 0;
}

}  // namespace platform::ui
