#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xml/node.h"

// One item of a brand menu (logo menu, popup blocker menu, content button menus): a separator,
// a named command, a submenu, or an address to open.
struct MenuItem {
  bool separator = false;
  bool hasCommand = false;  // `feature` named a command of LookupCommand
  std::string text;         // "&" already doubled
  std::string flybyhelp;
  std::vector<MenuItem> submenu;
  std::string url;
  // The named command's identifier when hasCommand; otherwise 0 until the toolbar numbers the
  // address items as it builds the menu.
  std::uint32_t commandId = 0;
};

// Appends to `list` the accepted item of each direct `menuitem` child of `element`, in document
// order, and answers whether at least one was appended. An item is accepted when it is a
// separator, or has `text` and `flybyhelp` and then (tested in this order, first match wins) a
// known `feature`, a non-empty submenu, or a `url`. An unknown `feature` drops the item even when
// it has a url. Runs on the thread that owns the element's document.
bool ReadMenuItems(const platform::xml::Node& element, std::vector<MenuItem>* list);
