#include "host/content_button.h"

#include "host/brand_attributes.h"
#include "toolbar/named_commands.h"

namespace {

using platform::xml::Node;
namespace attr = brand_attributes;

ButtonStyle StyleOf(const Node& element) {
  std::string keyword;
  attr::ReadString(element, "buttonstyle", &keyword);
  if (keyword == "regular") return ButtonStyle::kRegular;
  if (keyword == "wholedropdown") return ButtonStyle::kWholeDropDown;
  if (keyword == "rightdropdown") return ButtonStyle::kRightDropDown;
  if (keyword == "browser") return ButtonStyle::kBrowser;
  return ButtonStyle::kRegular;
}

// The parts that decide whether a button is usable at all: what it does and how it shows.
bool ReadActionAndLook(const Node& element, const std::string& folder, ContentButton* button) {
  ReadMenuItems(element, &button->menu);
  bool has_url = attr::ReadString(element, "url", &button->url);
  if (button->menu.empty() && !has_url) return false;
  attr::ReadFullPath(element, "offline", folder, &button->offline);
  if (!attr::ReadString(element, "buttontext", &button->buttontext)) return false;
  if (!attr::ReadString(element, "flybyhelp", &button->flybyhelp)) return false;
  bool has_icon = attr::ReadString(element, "icon", &button->icon);
  bool has_bitmap = attr::ReadString(element, "bitmap", &button->bitmap);
  if (!has_icon && !has_bitmap) return false;
  attr::ReadString(element, "bitmapmask", &button->bitmapmask);
  attr::ReadFlag(element, "showbydefault", &button->shown);
  return true;
}

bool ReadBrowserAndCache(const Node& element, ContentButton* button) {
  button->style = StyleOf(element);
  bool has_size = attr::ReadUnsigned(element, "size", &button->size);
  bool has_content = attr::ReadString(element, "buttoncontenturl", &button->buttoncontenturl);
  if (button->style == ButtonStyle::kBrowser && !(has_size && has_content)) return false;
  attr::ReadFlag(element, "cachelocal", &button->cachelocal);
  bool has_ttl = attr::ReadUnsigned(element, "cachettl", &button->cachettl);
  bool has_file = attr::ReadString(element, "cachefilename", &button->cachefilename);
  if (button->cachelocal && !(has_ttl && has_file)) return false;
  attr::ReadString(element, "cachexslt", &button->cachexslt);
  return true;
}

}  // namespace

std::optional<ContentButton> ReadContentButton(const Node& element,
                                               const std::string& user_data_folder,
                                               std::uint32_t next_id) {
  ContentButton button;
  if (!attr::ReadString(element, "id", &button.id)) return std::nullopt;
  button.commandId = next_id;
  if (auto feature = element.GetAttribute("feature")) {
    if (auto id = LookupCommand(*feature)) {
      button.feature = *feature;
      button.commandId = *id;
    }
  }
  if (!ReadActionAndLook(element, user_data_folder, &button)) return std::nullopt;
  if (!ReadBrowserAndCache(element, &button)) return std::nullopt;
  return button;
}
