/*
 * Collects the menuitem children of an element, with ReadMenuItem and ReadMenuItems calling each
 * other for submenus. A refused item is left out while its siblings are still read.
 */
#include "config/menu_item.h"

#include <optional>

#include "config/brand_attributes.h"
#include "config/named_commands.h"

namespace {

using platform::xml::Node;
using platform::xml::NodeType;

std::optional<MenuItem> ReadMenuItem(const Node& element) {
  MenuItem item;
  brand_attributes::ReadFlag(element, "separator", &item.separator);
  if (item.separator) {
    // Returned before the text checks, so a separator needs no text and keeps nothing but its
    // flag.
    MenuItem separator;
    separator.separator = true;
    return separator;
  }
  if (std::string feature; brand_attributes::ReadString(element, "feature", &feature)) {
    auto id = LookupCommand(feature);
    // An unknown command refuses the whole item, even one that also has a url.
    if (!id) {
      brand_attributes::NoteSkipped(element, "\"" + feature + "\" is not a toolbar command",
                                    "use one of the command names, or a \"url\" instead");
      return std::nullopt;
    }
    item.hasCommand = true;
    item.commandId = *id;
  }
  if (!brand_attributes::RequireString(element, "text", &item.text)) return std::nullopt;
  item.text = brand_attributes::DoubleAmpersands(item.text);
  if (!brand_attributes::RequireString(element, "flybyhelp", &item.flybyhelp)) {
    return std::nullopt;
  }
  // A command wins over a submenu, and a submenu over an address: the later ones are not read.
  if (item.hasCommand || ReadMenuItems(element, &item.submenu)) return item;
  // Also reached when there are menuitem children but all of them were refused.
  if (brand_attributes::ReadString(element, "url", &item.url)) return item;
  brand_attributes::NoteSkipped(element, "it has no \"feature\", submenu or \"url\"",
                                "give it a command, menuitem children or an address");
  return std::nullopt;
}

}  // namespace

bool ReadMenuItems(const Node& element, std::vector<MenuItem>* list) {
  // Tracks what this call adds, because the caller's list may already hold items and its size
  // alone would not tell.
  bool appended = false;
  for (Node child = element.FirstChild(); child; child = child.NextSibling()) {
    if (child.Type() != NodeType::kElement || child.Name() != "menuitem") continue;
    if (auto item = ReadMenuItem(child)) {
      list->push_back(std::move(*item));
      appended = true;
    }
  }
  return appended;
}
