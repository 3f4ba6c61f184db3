#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform::ui {

struct FileFilter {
  std::string label;    // "(*.wav)"
  std::string pattern;  // "*.wav", several separated by ";"
};

struct FileOpenRequest {
  WindowHandle owner = WindowHandle::kNone;
  std::string title;
  std::vector<FileFilter> filters;
  std::string initial_folder;
  std::string initial_file;  // a full path or a name in the initial folder
};

// The file-open dialog: answers the chosen existing file's full path, or nothing when cancelled.
// The installed modal handler may answer.
std::optional<std::string> GetOpenFileName(const FileOpenRequest& request);

}  // namespace platform::ui
