#include "platform/ui/menu.h"

#include <utility>

namespace platform::ui {

void Menu::AppendItem(int id, std::string_view text) {
  MenuItem item;
  item.id = id;
  item.text = std::string(text);
  items_.push_back(std::move(item));
}

void Menu::AppendSeparator() {
  MenuItem item;
  item.kind = MenuItem::Kind::kSeparator;
  items_.push_back(std::move(item));
}

void Menu::AppendSubmenu(std::string_view text, std::unique_ptr<Menu> submenu) {
  MenuItem item;
  item.kind = MenuItem::Kind::kSubmenu;
  item.text = std::string(text);
  item.submenu = std::move(submenu);
  items_.push_back(std::move(item));
}

bool Menu::InsertItem(int position, MenuItem item) {
  if (position < 0) return false;
  if (item.kind == MenuItem::Kind::kSubmenu && !item.submenu) item.submenu = CreatePopup();
  const auto at = position >= ItemCount() ? items_.end() : items_.begin() + position;
  items_.insert(at, std::move(item));
  return true;
}

bool Menu::RemoveAt(int position) {
  if (position < 0 || position >= ItemCount()) return false;
  items_.erase(items_.begin() + position);
  return true;
}

void Menu::Clear() {
  items_.clear();
}

const MenuItem* Menu::FindItem(int id, const Menu** holder) const {
  for (const MenuItem& item : items_) {
    if (item.kind == MenuItem::Kind::kCommand && item.id == id) {
      if (holder != nullptr) *holder = this;
      return &item;
    }
    if (item.submenu) {
      if (const MenuItem* found = item.submenu->FindItem(id, holder)) return found;
    }
  }
  return nullptr;
}

bool Menu::SetItemImage(int id, Image image) {
  MenuItem* item = Find(id);
  if (item == nullptr) return false;
  item->image = std::move(image);
  return true;
}

MenuItem* Menu::Find(int id) {
  return const_cast<MenuItem*>(FindItem(id));
}

bool Menu::SetItemText(int id, std::string_view text) {
  MenuItem* item = Find(id);
  if (item != nullptr) item->text = std::string(text);
  return item != nullptr;
}

bool Menu::CheckItem(int id, bool checked) {
  MenuItem* item = Find(id);
  if (item == nullptr) return false;
  item->checked = checked;
  if (!checked) item->radio = false;
  return true;
}

bool Menu::CheckRadioItem(int first, int last, int id) {
  bool found = false;
  for (MenuItem& item : items_) {
    if (item.kind != MenuItem::Kind::kCommand || item.id < first || item.id > last) continue;
    const bool chosen = item.id == id;
    item.checked = chosen;
    item.radio = chosen;
    found = found || chosen;
  }
  return found;
}

bool Menu::EnableItem(int id, bool enabled) {
  MenuItem* item = Find(id);
  if (item != nullptr) item->grayed = !enabled;
  return item != nullptr;
}

Rect AlignedMenuRect(Point p, Size size, std::uint32_t flags) {
  int left = p.x;
  if (flags & track::kRightAlign) {
    left = p.x - size.width;
  } else if (flags & track::kCenterAlign) {
    left = p.x - size.width / 2;
  }
  int top = p.y;
  if (flags & track::kBottomAlign) {
    top = p.y - size.height;
  } else if (flags & track::kVCenterAlign) {
    top = p.y - size.height / 2;
  }
  return Rect::FromSize({left, top}, size);
}

}  // namespace platform::ui
