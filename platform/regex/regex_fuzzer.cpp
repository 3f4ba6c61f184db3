// libFuzzer target: the input up to its first NUL byte is a pattern, the rest a subject (without
// a NUL the whole input serves as both). Compiling and searching must never crash, hang or leak,
// and a match must lie inside the subject.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/regex/regex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view pattern = input.substr(0, split);
  const std::string_view subject =
      split == std::string_view::npos ? input : input.substr(split + 1);
  for (auto jit : {platform::regex::Jit::kIfAvailable, platform::regex::Jit::kOff}) {
    platform::regex::CompileError error;
    auto regex = platform::regex::Regex::Compile(pattern, &error, jit);
    if (!regex.ok()) {
      if (error.offset > pattern.size()) std::abort();
      continue;
    }
    const std::optional<platform::regex::Match> match = regex->Search(subject);
    if (!match) continue;
    if (match->offset + match->text.size() > subject.size()) std::abort();
    if (match->groups.size() != regex->GroupCount()) std::abort();
    for (const platform::regex::Group& group : match->groups) {
      if (group.participated && group.offset + group.text.size() > subject.size()) std::abort();
    }
  }
  return 0;
}
