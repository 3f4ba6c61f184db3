#pragma once

#include <string>
#include <string_view>

// The name of the mutex that guards a shared data file (the feed list, the download queue):
// "ZeltToolbar_" followed by the full path with every backslash turned into a forward slash.
// CreateNamedMutex adds the machine-wide prefix where the system needs it. Pure; any thread.
std::string FileMutexName(std::string_view full_path);
