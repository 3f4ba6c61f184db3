#pragma once

#include <string>

#include "platform/base/result.h"

namespace platform::fs {

// The folders the system keeps its files under. Paths come back without a trailing "/".
enum class KnownFolder {
  kMachineAppData,  // <machine dir>/appdata: data shared by every user of the machine
  kUserAppData,     // the user's application data root ($XDG_DATA_HOME)
  kTemp,            // the user's temporary folder ($TMPDIR)
};

enum class FolderCreation { kCreate, kDoNotCreate };

// Resolves `folder` from the environment at each call (so sandboxes take effect at once). With
// kCreate a missing folder is created with its parents; a folder that cannot be created answers
// its error (5 when not permitted, 3 when a parent is not a folder). Any thread.
Result<std::string> KnownFolderPath(KnownFolder folder,
                                    FolderCreation creation = FolderCreation::kCreate);

}  // namespace platform::fs
