/*
 * Lists the common folder and decides on each file separately, so one that cannot be copied does
 * not stop the rest.
 */
#include "config/user_data_refresh.h"

#include "config/data_folders.h"
#include "platform/fs/file_system.h"

namespace {

namespace fs = platform::fs;

bool NeedsCopy(const fs::FileAttributes& common, const std::string& user_path) {
  auto user = fs::GetAttributes(user_path);
  // Attributes also fail to read on a file that exists; only a truly absent one is copied, the
  // other is left alone.
  if (!user) return !fs::Exists(user_path);
  return fs::CompareToTheSecond(common.last_write, user->last_write) > 0;
}

void RefreshEntry(const std::string& common_path, const std::string& user_path) {
  auto common = fs::GetAttributes(common_path);
  if (!common || common->is_folder) return;
  if (!NeedsCopy(*common, user_path)) return;
  auto user = fs::GetAttributes(user_path);
  // The flag is cleared before the copy, which would otherwise meet a read-only target. With no
  // user copy there is nothing to clear.
  if (user && user->read_only && !fs::SetReadOnly(user_path, false).ok()) return;
  (void)fs::CopyFile(common_path, user_path, fs::Overwrite::kReplace);
}

}  // namespace

void RefreshUserDataFolder(const std::string& common_folder, const std::string& user_folder) {
  auto entries = fs::FindEntries(common_folder, "*.*");
  if (!entries) return;
  for (const auto& entry : *entries) {
    if (entry.is_folder) continue;
    RefreshEntry(common_folder + entry.name, user_folder + entry.name);
  }
}

void RefreshUserDataFolder() {
  auto common = CommonDataFolder();
  auto user = UserDataFolder();
  if (common && user) RefreshUserDataFolder(*common, *user);
}
