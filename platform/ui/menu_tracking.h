#pragma once

#include <memory>

#include <QMenu>

#include "platform/ui/menu.h"
#include "platform/ui/modal_handler.h"

namespace platform::ui {

// One run of TrackPopupMenu: the Qt menu built from the model, placed by the alignment flags,
// reporting hovered items to the owner.
class MenuTrackingImpl final : public MenuTracking {
 public:
  MenuTrackingImpl(const Menu& menu, std::uint32_t flags, Point point, Window& owner);
  ~MenuTrackingImpl() override;

  const Menu& menu() const override { return menu_; }
  std::uint32_t flags() const override { return flags_; }
  Point point() const override { return point_; }
  Window& owner() const override { return owner_; }
  Rect PlacedRect() const override;
  void Hover(int id) override;
  Image Render() const override;

  QMenu& qmenu() { return *qmenu_; }
  void ReportClosed();
  // Whether `id` is an enabled command item of the menu as it was shown. Asks the shown menu,
  // not the Menu it was built from: that one may be gone by the time a choice comes back (its
  // window closed while the menu was open).
  bool Choosable(int id) const;

 private:
  void Report(int id, int bits);
  QMenu* Build(const Menu& menu, QWidget* parent);

  const Menu& menu_;
  std::uint32_t flags_;
  Point point_;
  Window& owner_;
  WindowHandle owner_handle_;
  std::unique_ptr<QMenu> qmenu_;
};

}  // namespace platform::ui
