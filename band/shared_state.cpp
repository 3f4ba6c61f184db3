#include "band/shared_state.h"

#include <string>

#include "config/brand_configuration.h"
#include "config/data_folders.h"
#include "config/options.h"
#include "config/user_data_refresh.h"
#include "platform/fs/file_system.h"
#include "popup/popup_data_refresh.h"

namespace {

std::string ParentOf(const std::string& folder) {
  const std::string trimmed = folder.substr(0, folder.size() - 1);  // without the final "/"
  const std::size_t slash = trimmed.rfind('/');
  return slash == std::string::npos ? std::string() : trimmed.substr(0, slash + 1);
}

// The user data folder is made one level at a time on purpose: the company folder above it is
// shared by every product of the company and is created only when missing.
void PrepareUserDataFolder() {
  const auto common = CommonDataFolder();
  const auto user = UserDataFolder();
  if (!common || !user || user->empty()) return;
  const std::string parent = ParentOf(*user);
  if (!parent.empty() && !platform::fs::IsFolder(parent)) (void)platform::fs::CreateFolder(parent);
  if (!platform::fs::IsFolder(*user)) (void)platform::fs::CreateFolder(*user);
  if (platform::fs::IsFolder(parent) && platform::fs::IsFolder(*user)) {
    RefreshUserDataFolder(*common, *user);
  }
}

}  // namespace

void LoadSharedState() {
  (void)OptionsMutex();
  // The options load below reads them again; a stored value that no longer passes its check
  // must not leave the previous window's date behind.
  ProcessOptions().Update([](Options& values) {
    values.MyBirthMonth = 0;
    values.MyBirthDay = 0;
  });
  PrepareUserDataFolder();
  ReadBrandConfiguration();
  LoadOptions();
  RefreshProcessPopupLists();
}
