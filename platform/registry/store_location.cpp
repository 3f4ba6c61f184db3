/*
 * Decides which file holds a hive's data, whether this process may write it, and how it is
 * journaled. Hives other than the current user's share one machine file, so HiveRootNames places
 * the classes root in a subtree of it.
 */
#include "platform/registry/store_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/paths.h"

namespace platform::registry {
namespace {

bool IsWritableEntry(const std::string& path, const struct stat& info) {
  return ::access(path.c_str(), W_OK) == 0 && (info.st_mode & 0222) != 0;
}

}  // namespace

std::string StoreFile(Hive hive) {
  if (hive == Hive::kCurrentUser) return platform::UserConfigDir() + "/ostrin-platform/user.db";
  return platform::MachineDir() + "/registry/machine.db";
}

bool IsStoreReadOnly(const std::string& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0 && !IsWritableEntry(file, info)) return true;
  // The folder matters even when the file is writable: SQLite keeps its journal files beside it.
  std::filesystem::path folder = std::filesystem::path(file).parent_path();
  // Climbs to the nearest existing folder: for /a/b/machine.db with only /a present, /a decides.
  while (!folder.empty()) {
    const std::string name = folder.string();
    if (::stat(name.c_str(), &info) == 0) return !IsWritableEntry(name, info);
    // The parent of "/" is "/" itself, so without this check a failing stat there would loop
    // forever.
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return true;
}

StoreConnection::Journal JournalFor(Hive hive) {
  return hive == Hive::kCurrentUser ? StoreConnection::Journal::kWal
                                    : StoreConnection::Journal::kRollback;
}

std::vector<std::string_view> HiveRootNames(Hive hive) {
  if (hive == Hive::kClassesRoot) return {"Software", "Classes"};
  return {};
}

}  // namespace platform::registry
