#include "search/word_search_entry.h"

#include "config/data_folders.h"
#include "platform/registry/registry.h"
#include "resources/ostrin/strings.h"

namespace {

constexpr unsigned kIdsWordSearchEntry = 168;  // "%s Glimmet", %s = the brand name
// Offered on a text selection (0x10) and on a link (0x20).
constexpr std::uint32_t kEntryContexts = 0x30;

}  // namespace

std::string WordSearchEntryName() {
  using resources::ostrin::ResourceString;
  std::string name = ResourceString(kIdsWordSearchEntry);
  const auto at = name.find("%s");
  if (at != std::string::npos)
    name.replace(at, 2, ResourceString(resources::ostrin::kIdsBrandName));
  return name;
}

std::string WordSearchEntryKeyPath() {
  return "Software\\Microsoft\\Internet Explorer\\MenuExt\\" + WordSearchEntryName();
}

void EnableWordSearchEntry() {
  using platform::registry::Key;
  // Without the common data folder there is no page to point at, and a relative path would make
  // the browser open whatever lies in its own working folder.
  auto common = CommonDataFolder();
  if (!common) return;
  auto key = Key::Create(platform::registry::Hive::kCurrentUser, WordSearchEntryKeyPath(),
                         platform::registry::Access::kSetValue);
  if (!key) return;
  (void)key->WriteString("", *common + "contextsearch.htm");
  (void)key->WriteDword("Contexts", kEntryContexts);
}

void DisableWordSearchEntry() {
  (void)platform::registry::DeleteTree(platform::registry::Hive::kCurrentUser,
                                       WordSearchEntryKeyPath());
}

bool IsWordSearchEntryPresent() {
  return platform::registry::Key::Open(platform::registry::Hive::kCurrentUser,
                                       WordSearchEntryKeyPath(),
                                       platform::registry::Access::kQueryValue)
      .ok();
}
