/*
 * Turns registry keys into the plain strings, GUID lists and menu entries the browser works with,
 * and builds the address a menu entry opens. The string settings pass through UserThenMachine,
 * which asks ReadString about one hive after the other; the list readers open their key themselves
 * and enumerate it by index until an index yields nothing. No state is kept between calls, so
 * callers may call in any order.
 */
#include "apps/browser/browser_settings.h"

#include <algorithm>

#include "apps/browser/address_input.h"
#include "platform/browser/band/registry_keys.h"
#include "platform/registry/registry.h"

namespace ostrin_browser {
namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

// The paths name no hive, so that UserThenMachine can try the same one in both.
constexpr char kMainKey[] = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr char kSearchUrlKey[] = "Software\\Microsoft\\Internet Explorer\\SearchURL";
constexpr char kSearchKey[] = "Software\\Microsoft\\Internet Explorer\\Search";
constexpr char kMenuExtKey[] = "Software\\Microsoft\\Internet Explorer\\MenuExt";

// A key that does not open, a missing value and an empty value come back alike, as an empty
// string.
std::string ReadString(Hive hive, std::string_view path, std::string_view name) {
  auto key = Key::Open(hive, path, Access::kQueryValue);
  if (!key) return {};
  return key->ReadString(name).value_or("");
}

// An empty user value counts as unset, so a user cannot blank out the machine's value with it.
std::string UserThenMachine(std::string_view path, std::string_view name) {
  std::string value = ReadString(Hive::kCurrentUser, path, name);
  if (value.empty()) value = ReadString(Hive::kLocalMachine, path, name);
  return value;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

}  // namespace

std::string StartPage() {
  return UserThenMachine(kMainKey, "Start Page");
}

std::string AutoSearchTemplate() {
  return UserThenMachine(kSearchUrlKey, "");
}

std::string SearchPanePage() {
  std::string page = UserThenMachine(kMainKey, "Search Bar");
  // Both hives are asked for one name before the next name is tried, so the machine's
  // "SearchAssistant" beats the user's "Search Page".
  if (page.empty()) page = UserThenMachine(kSearchKey, "SearchAssistant");
  if (page.empty()) page = UserThenMachine(kMainKey, "Search Page");
  return page;
}

std::vector<platform::com::Guid> ToolbarBands() {
  std::vector<platform::com::Guid> bands;
  auto key =
      Key::Open(Hive::kLocalMachine, platform::browser::band::kToolbarListKey, Access::kQueryValue);
  if (!key) return bands;
  for (std::uint32_t i = 0;; ++i) {
    auto entry = key->EnumValue(i);
    if (!entry) break;
    const auto clsid = platform::com::ParseGuid(entry->name);
    // The brace is looked at after the parse has succeeded, so front() is not called on an empty
    // name.
    if (clsid && entry->name.front() == '{') bands.push_back(*clsid);
  }
  return bands;
}

std::vector<platform::com::Guid> HelperObjects() {
  std::vector<platform::com::Guid> objects;
  auto key =
      Key::Open(Hive::kLocalMachine, platform::browser::band::kHelperObjectsKey, Access::kRead);
  if (!key) return objects;
  for (std::uint32_t i = 0;; ++i) {
    auto name = key->EnumSubKey(i);
    if (!name) break;
    if (const auto clsid = platform::com::ParseGuid(*name)) objects.push_back(*clsid);
  }
  return objects;
}

bool EntryOffered(std::uint32_t contexts, bool has_selection, bool on_link) {
  return (has_selection && (contexts & menu_context::kTextSelection)) ||
         (on_link && (contexts & menu_context::kAnchor));
}

std::vector<ContextMenuEntry> ContextMenuEntries() {
  std::vector<ContextMenuEntry> entries;
  auto root = Key::Open(Hive::kCurrentUser, kMenuExtKey, Access::kRead);
  if (!root) return entries;
  for (std::uint32_t i = 0;; ++i) {
    auto name = root->EnumSubKey(i);
    if (!name) break;
    auto key = root->OpenSubKey(*name, Access::kQueryValue);
    // One unreadable entry does not end the list; the loop goes on to the next index.
    if (!key) continue;
    ContextMenuEntry entry{*name, key->ReadString("").value_or(""), 0};
    if (entry.page.empty()) continue;
    // Without "Contexts" the entry stays in the list, but with no bit set EntryOffered turns it
    // down.
    if (!key->ReadDword("Contexts", &entry.contexts).ok()) entry.contexts = 0;
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

std::optional<std::string> EntryPageAddress(std::string_view page, std::string_view selection,
                                            std::string_view link) {
  std::string address;
  if (!page.empty() && page.front() == '/') {
    address = "file://" + std::string(page);
  } else if (StartsWithNoCase(page, "file:") || StartsWithNoCase(page, "http://") ||
             StartsWithNoCase(page, "https://")) {
    address = std::string(page);
  } else {
    return std::nullopt;
  }
  // A query behind '#' would belong to the fragment, so that is cut first: "/p?x=1#top" becomes
  // "/p?x=1" and then takes '&', not a second '?'.
  const std::size_t fragment = address.find('#');
  if (fragment != std::string::npos) address.resize(fragment);
  address += address.find('?') == std::string::npos ? '?' : '&';
  address += "selection=" + EncodeQueryComponent(selection, false);
  address += "&link=" + EncodeQueryComponent(link, false);
  return address;
}

}  // namespace ostrin_browser
