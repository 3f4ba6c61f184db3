/*
 * Builds the mutex name from the path's text alone, without touching the file.
 */
#include "feeds/list/file_mutex_name.h"

#include <algorithm>

std::string FileMutexName(std::string_view full_path) {
  std::string name = "ZeltToolbar_" + std::string(full_path);
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}
