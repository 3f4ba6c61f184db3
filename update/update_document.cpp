/*
 * Turns the parsed answer of the update service into an UpdateDocument. Unusable parts are dropped
 * one by one: an update without a version gives no offer, and a bad file entry is skipped while
 * its neighbours stay. Only a missing document element makes the whole answer unreadable.
 */
#include "update/update_document.h"

#include "feeds/download/brand_file_name.h"

namespace xml = platform::xml;

namespace {

// A missing attribute and an empty one look the same to the callers.
std::string AttributeText(const xml::Node& element, std::string_view name) {
  return element.GetAttribute(name).value_or("");
}

std::optional<UpdateOffer> ReadOffer(const xml::Node& update) {
  UpdateOffer offer;
  offer.version = AttributeText(update, "version");
  // The version alone decides whether there is an offer; the other texts may be empty.
  if (offer.version.empty()) return std::nullopt;
  offer.installurl = AttributeText(update, "installurl");
  offer.moreinfourl = AttributeText(update, "moreinfourl");
  offer.hotfix = AttributeText(update, "hotfix") == "true";
  offer.installsha256 = AttributeText(update, "installsha256");
  return offer;
}

// A child element's text, or nothing when the child is missing.
std::optional<std::string> ChildText(const xml::Node& parent, std::string_view name) {
  const xml::Node child = parent.SelectSingleNode(name);
  if (child.IsNull()) return std::nullopt;
  return child.Text();
}

// A missing name ends here as nothing, an empty one at IsPlainFileName.
std::optional<ConfigFile> ReadConfigFile(const xml::Node& entry) {
  auto filename = ChildText(entry, "filename");
  auto downloadurl = ChildText(entry, "downloadurl");
  if (!filename || !downloadurl || downloadurl->empty() || !IsPlainFileName(*filename) ||
      !IsBrandFileName(*filename)) {
    return std::nullopt;
  }
  return ConfigFile{std::move(*filename), std::move(*downloadurl)};
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters, refusing UTF-8 names.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::optional<UpdateDocument> ReadUpdateDocument(const xml::Document& document) {
  const xml::Node root = document.DocumentElement();
  if (root.IsNull()) return std::nullopt;
  UpdateDocument result;
  const xml::NodeList updates = document.GetElementsByTagName("update");
  result.has_update_element = !updates.empty();
  // Only the first element counts: if it has no version, a later one with a version is not looked
  // at.
  if (result.has_update_element) result.offer = ReadOffer(updates.front());
  const xml::Node config = root.SelectSingleNode("toolbar-config-update");
  if (!config.IsNull()) result.lastupdated = AttributeText(config, "lastupdated");
  for (const xml::Node& entry : root.SelectNodes("toolbar-config-update/config-file")) {
    if (auto file = ReadConfigFile(entry)) result.config_files.push_back(std::move(*file));
  }
  return result;
}
