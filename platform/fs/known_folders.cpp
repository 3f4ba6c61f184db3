/*
 * Turns a folder kind into a path taken from the platform directories, creating the folder when
 * asked.
 */
#include "platform/fs/known_folders.h"

#include "platform/base/paths.h"
#include "platform/fs/file_system.h"

namespace platform::fs {

Result<std::string> KnownFolderPath(KnownFolder folder, FolderCreation creation) {
  std::string path;
  switch (folder) {
    case KnownFolder::kMachineAppData:
      path = platform::MachineDir() + "/appdata";
      break;
    case KnownFolder::kUserAppData:
      path = platform::UserDataDir();
      break;
    case KnownFolder::kTemp:
      path = platform::TempDir();
      break;
  }
  if (creation == FolderCreation::kCreate) {
    // CreateFolders answers Ok for a folder that exists, so repeated calls are harmless; on
    // failure the caller gets the error instead of the path.
    if (Status created = CreateFolders(path); !created) return created;
  }
  return path;
}

}  // namespace platform::fs
