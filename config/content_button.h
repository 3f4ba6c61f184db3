#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/menu_item.h"
#include "platform/xml/node.h"

enum class ButtonStyle : std::uint32_t {
  kRegular = 1,
  kWholeDropDown = 2,
  kRightDropDown = 3,
  kBrowser = 4,  // shows a small live page of `buttoncontenturl`, `size` pixels wide
};

// One brand content button (a `contentbutton` element of settings.xml).
struct ContentButton {
  std::string id;       // the option ShowBtn<id> is named after it
  std::string feature;  // only a name that LookupCommand knows; else empty
  std::string url;
  std::string offline;  // full path in the user data folder
  std::string buttoncontenturl;
  std::string buttontext;
  std::string flybyhelp;
  std::string icon;
  std::string bitmap;
  std::string bitmapmask;
  // `showbydefault` as the brand gives it. Whether the user shows the button is the option
  // ShowBtn<id> (Options::ShowBtn), which starts from this value.
  bool shown = false;
  ButtonStyle style = ButtonStyle::kRegular;
  std::uint32_t commandId = 0;
  std::vector<MenuItem> menu;
  std::uint32_t size = 0;
  bool cachelocal = false;
  std::uint32_t cachettl = 0;
  std::string cachefilename;
  std::string cachexslt;
};
using ContentButtons = std::vector<ContentButton>;

// The first identifier given to content buttons; each accepted button advances it by 2 (the odd
// one after it belongs to the button's separator).
inline constexpr std::uint32_t kFirstContentButtonId = 14000;

// Reads one `contentbutton` element. `next_id` is the counter's current value: the button takes
// it unless its feature names a command, whose identifier it takes instead. nullopt when a
// required attribute is missing (the caller then leaves the counter as it is).
// `user_data_folder` ends with "/" and completes the full-path attributes.
std::optional<ContentButton> ReadContentButton(const platform::xml::Node& element,
                                               const std::string& user_data_folder,
                                               std::uint32_t next_id);
