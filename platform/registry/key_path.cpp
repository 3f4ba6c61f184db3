/*
 * Splits and joins backslash-separated key paths; the split names are views into the caller's
 * path, which must outlive them.
 */
#include "platform/registry/key_path.h"

namespace platform::registry {

std::vector<std::string_view> SplitKeyPath(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const std::size_t cut = path.find('\\');
    const std::string_view name = path.substr(0, cut);
    if (!name.empty()) names.push_back(name);
    // That was the last name; going on would compute npos + 1, which wraps to 0, and loop forever.
    if (cut == std::string_view::npos) break;
    path.remove_prefix(cut + 1);
  }
  return names;
}

std::string JoinKeyPath(std::string_view base, std::string_view tail) {
  std::string joined(base);
  if (!joined.empty() && !tail.empty()) joined += '\\';
  joined += tail;
  return joined;
}

}  // namespace platform::registry
