#pragma once

#include <string>

// Brings the user data folder up to date from the common data folder: every file of the common
// folder that the user folder lacks, or whose last write is later (to the second) than the user
// copy's, is copied over the user copy; a read-only user copy is made writable first, and left
// alone if that fails. Subfolders are not descended into. Failures are silent: a file that
// cannot be copied keeps its old user copy. Both folders end with "/". Any thread; two callers at
// once may both copy a file, and each copy replaces the target atomically.
void RefreshUserDataFolder(const std::string& common_folder, const std::string& user_folder);

// The same on CommonDataFolder() and UserDataFolder(); nothing when either cannot be resolved.
void RefreshUserDataFolder();
