#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/guid.h"

namespace ostrin_browser {

// The browser's settings in the registry, read afresh on every call (other programs, the
// toolbar among them, change them while the browser runs). Missing or unreadable values read as
// absent; nothing here fails.

// "Start Page" of Software\Microsoft\Internet Explorer\Main, the user's value before the
// machine's. Empty when neither is set.
std::string StartPage();

// The auto-search address (default value of Software\Microsoft\Internet Explorer\SearchURL), the
// user's before the machine's: where text typed into the address bar that is not an address is
// searched for.
std::string AutoSearchTemplate();

// The page the search pane shows: "Search Bar" of ...\Internet Explorer\Main, else
// "SearchAssistant" of ...\Internet Explorer\Search, else "Search Page" of ...\Main; at each
// step the user's value before the machine's. Empty when none is set.
std::string SearchPanePage();

// The bands of the toolbar list (HKLM ...\Internet Explorer\Toolbar): one per value named by a
// braced CLSID, in the order of the values. Names that are not CLSIDs are skipped.
std::vector<platform::com::Guid> ToolbarBands();

// The helper objects (subkeys of HKLM ...\Explorer\Browser Helper Objects named by CLSIDs).
std::vector<platform::com::Guid> HelperObjects();

// Bits of a context-menu entry's "Contexts" value: where the entry is offered.
namespace menu_context {
inline constexpr std::uint32_t kTextSelection = 0x10;
inline constexpr std::uint32_t kAnchor = 0x20;
}  // namespace menu_context

// One entry of the page's context menu (HKCU Software\Microsoft\Internet Explorer\MenuExt\<name>).
struct ContextMenuEntry {
  std::string name;  // the key's name, shown as the menu text
  std::string page;  // the key's default value: the page the entry opens
  std::uint32_t contexts = 0;
};

// Whether an entry with these "Contexts" bits belongs in the menu of a page click with or
// without a selection and on a link or not.
bool EntryOffered(std::uint32_t contexts, bool has_selection, bool on_link);

// The entries, sorted by name; entries without a page are left out.
std::vector<ContextMenuEntry> ContextMenuEntries();

// The address the entry's page is opened at: the page (an absolute file path or a file, http or
// https address; anything else is refused) with the query parameters "selection" (the selected
// text) and "link" (the link's address) added, each percent-encoded in UTF-8, empty when there
// is none. docs/browser.md describes this to page authors.
std::optional<std::string> EntryPageAddress(std::string_view page, std::string_view selection,
                                            std::string_view link);

}  // namespace ostrin_browser
