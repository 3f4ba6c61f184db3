#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/image.h"

namespace platform::ui {

class Menu;
class Window;

struct MenuItem {
  enum class Kind { kCommand, kSeparator, kSubmenu };
  Kind kind = Kind::kCommand;
  int id = 0;
  std::string text;  // "&" marks the access key, "&&" is a literal "&"
  bool checked = false;
  bool radio = false;   // a checked radio item shows a bullet instead of a tick
  bool grayed = false;  // shown grey and not choosable
  Image image;          // drawn before the text; null for none
  std::unique_ptr<Menu> submenu;
};

// A popup menu: items in order, each a command with an identifier, a separator or a submenu
// (owned). Item operations by identifier search the submenus as well. GUI thread.
class Menu {
 public:
  static std::unique_ptr<Menu> CreatePopup() { return std::make_unique<Menu>(); }

  void AppendItem(int id, std::string_view text);
  void AppendSeparator();
  void AppendSubmenu(std::string_view text, std::unique_ptr<Menu> submenu);
  // Inserts before `position` (the end for a position past it); answers false for a negative one.
  bool InsertItem(int position, MenuItem item);
  bool RemoveAt(int position);
  void Clear();

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const MenuItem& ItemAt(int position) const { return items_.at(position); }
  const std::vector<MenuItem>& items() const { return items_; }
  // The item with the identifier here or in a submenu, and the menu that holds it.
  const MenuItem* FindItem(int id, const Menu** holder = nullptr) const;
  bool Contains(int id) const { return FindItem(id) != nullptr; }

  bool SetItemText(int id, std::string_view text);
  bool CheckItem(int id, bool checked);
  // Radio-checks `id` and clears every other item whose identifier lies in [first, last].
  bool CheckRadioItem(int first, int last, int id);
  bool EnableItem(int id, bool enabled);  // disabled items are grayed
  bool SetItemImage(int id, Image image);

 private:
  MenuItem* Find(int id);
  std::vector<MenuItem> items_;
};

// Flags of TrackPopupMenu, with the system's values.
namespace track {
inline constexpr std::uint32_t kLeftAlign = 0x0000;
inline constexpr std::uint32_t kRightButton = 0x0002;
inline constexpr std::uint32_t kCenterAlign = 0x0004;
inline constexpr std::uint32_t kRightAlign = 0x0008;
inline constexpr std::uint32_t kTopAlign = 0x0000;
inline constexpr std::uint32_t kVCenterAlign = 0x0010;
inline constexpr std::uint32_t kBottomAlign = 0x0020;
inline constexpr std::uint32_t kNoNotify = 0x0080;
inline constexpr std::uint32_t kReturnCommand = 0x0100;
}  // namespace track

// Where a menu of `menu_size` opens for the point and alignment flags: the point is the menu's
// left, centre or right edge, and its top, middle or bottom edge.
Rect AlignedMenuRect(Point screen_point, Size menu_size, std::uint32_t flags);

// Shows the menu at a screen point and runs it until it closes. While it runs, every item the
// pointer rests on is reported to the owner as msg::kMenuSelect (item id, and kPopup for a
// submenu item); closing reports item 0xFFFF with kClosed (track::kNoNotify: no reports). With
// track::kReturnCommand the chosen identifier is the answer (0 for none); otherwise the choice is
// posted to the owner as msg::kCommand (code kClicked) and the answer is non-zero when something
// was chosen. Only enabled command items can be chosen. The installed modal handler may answer in
// place of a person (modal_handler.h).
int TrackPopupMenu(const Menu& menu, std::uint32_t flags, Point screen_point, Window& owner);

}  // namespace platform::ui
