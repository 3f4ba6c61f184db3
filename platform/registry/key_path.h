#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

// The key names of a "\"-separated path, empty components dropped.
std::vector<std::string_view> SplitKeyPath(std::string_view path);

// `base` + "\" + `tail`, with no separator where either is empty.
std::string JoinKeyPath(std::string_view base, std::string_view tail);

}  // namespace platform::registry
