/*
 * Turns one contentbutton element into a ContentButton, or into nothing when a requirement is not
 * met. ReadContentButton settles the id and the command identifier, then passes the same object
 * through ReadActionAndLook and ReadBrowserAndCache, which return false at the first unmet
 * requirement. A half-filled button is dropped there, so callers receive complete ones only. Where
 * the result of a read is ignored, the attribute is optional.
 */
#include "config/content_button.h"

#include "config/brand_attributes.h"
#include "config/named_commands.h"

namespace {

using platform::xml::Node;
namespace attr = brand_attributes;

ButtonStyle StyleOf(const Node& element) {
  // Must keep the order of the keyword list below, as the keyword's position is the index:
  // "rightdropdown" is at 2 and gives kRightDropDown.
  constexpr ButtonStyle kStyles[] = {ButtonStyle::kRegular, ButtonStyle::kWholeDropDown,
                                     ButtonStyle::kRightDropDown, ButtonStyle::kBrowser};
  auto index = attr::ReadKeyword(element, "buttonstyle",
                                 {"regular", "wholedropdown", "rightdropdown", "browser"});
  return index ? kStyles[*index] : ButtonStyle::kRegular;
}

// Returns false so that a check can note its reason and fail in one statement.
bool Skip(const Node& element, std::string_view reason, std::string_view fix) {
  attr::NoteSkipped(element, reason, fix);
  return false;
}

// The parts that decide whether a button is usable at all: what it does and how it shows.
bool ReadActionAndLook(const Node& element, const std::string& folder, ContentButton* button) {
  // Read before the address check, because menu items can stand in for a missing url.
  ReadMenuItems(element, &button->menu);
  bool has_url = attr::ReadString(element, "url", &button->url);
  if (button->menu.empty() && !has_url) {
    return Skip(element, "it has neither a \"url\" nor menu items",
                "add a \"url\" or menuitem elements");
  }
  attr::ReadFullPath(element, "offline", folder, &button->offline);
  if (!attr::RequireString(element, "buttontext", &button->buttontext)) return false;
  if (!attr::RequireString(element, "flybyhelp", &button->flybyhelp)) return false;
  // Both are read before the test so that neither value is lost when the other is present.
  // Presence is what counts: bitmap="" is enough.
  bool has_icon = attr::ReadString(element, "icon", &button->icon);
  bool has_bitmap = attr::ReadString(element, "bitmap", &button->bitmap);
  if (!has_icon && !has_bitmap) {
    return Skip(element, "it has neither an \"icon\" nor a \"bitmap\"",
                "add an \"icon\" (.ico) or a \"bitmap\" (.bmp)");
  }
  attr::ReadString(element, "bitmapmask", &button->bitmapmask);
  attr::ReadFlag(element, "showbydefault", &button->shown);
  return true;
}

bool ReadBrowserAndCache(const Node& element, ContentButton* button) {
  button->style = StyleOf(element);
  // Read for every style, so a dropdown button keeps its size too; only a browser button is
  // refused without it.
  bool has_size = attr::ReadUnsigned(element, "size", &button->size);
  bool has_content = attr::ReadString(element, "buttoncontenturl", &button->buttoncontenturl);
  if (button->style == ButtonStyle::kBrowser && !(has_size && has_content)) {
    return Skip(element, "a \"browser\" button needs both \"size\" and \"buttoncontenturl\"",
                "add the one that is missing, or choose another \"buttonstyle\"");
  }
  attr::ReadFlag(element, "cachelocal", &button->cachelocal);
  bool has_ttl = attr::ReadUnsigned(element, "cachettl", &button->cachettl);
  bool has_file = attr::ReadString(element, "cachefilename", &button->cachefilename);
  if (button->cachelocal && !(has_ttl && has_file)) {
    return Skip(element, "\"cachelocal\" needs both \"cachettl\" and \"cachefilename\"",
                "add the one that is missing, or remove \"cachelocal\"");
  }
  attr::ReadString(element, "cachexslt", &button->cachexslt);
  return true;
}

}  // namespace

std::optional<ContentButton> ReadContentButton(const Node& element,
                                               const std::string& user_data_folder,
                                               std::uint32_t next_id) {
  ContentButton button;
  if (!attr::RequireString(element, "id", &button.id)) return std::nullopt;
  // Provisional: a feature that names a command replaces it below.
  button.commandId = next_id;
  if (std::string feature; attr::ReadString(element, "feature", &feature)) {
    if (auto id = LookupCommand(feature)) {
      button.feature = feature;
      button.commandId = *id;
    } else {
      // The button is kept without the feature, since its url or menu still gives it something to
      // do.
      attr::NoteIgnored(element, "feature", "the name of a toolbar command");
    }
  }
  if (!ReadActionAndLook(element, user_data_folder, &button)) return std::nullopt;
  if (!ReadBrowserAndCache(element, &button)) return std::nullopt;
  return button;
}
