/*
 * Builds both data folder paths through one helper, so they differ only in the app data root they
 * start from.
 */
#include "config/data_folders.h"

#include "platform/fs/known_folders.h"
#include "resources/ostrin/strings.h"

namespace {

platform::Result<std::string> BrandFolderUnder(platform::fs::KnownFolder root) {
  auto base = platform::fs::KnownFolderPath(root, platform::fs::FolderCreation::kCreate);
  // A root that cannot be resolved ends here with its own status, before any path is joined.
  if (!base) return base.status();
  using resources::ostrin::ResourceString;
  return *base + "/" + ResourceString(resources::ostrin::kIdsCompanyWord) + "/" +
         ResourceString(resources::ostrin::kIdsProductWord) + "/";
}

}  // namespace

platform::Result<std::string> CommonDataFolder() {
  return BrandFolderUnder(platform::fs::KnownFolder::kMachineAppData);
}

platform::Result<std::string> UserDataFolder() {
  return BrandFolderUnder(platform::fs::KnownFolder::kUserAppData);
}
