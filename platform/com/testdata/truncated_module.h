#pragma once

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "testing/sandbox.h"

namespace com_test {

// Where the last loaded segment of the module image `bytes` ends in the file: a cut before it
// leaves pages that the loader maps but the file no longer has (a cut after it only loses
// section tables and debugging data, which loading never reads).
inline std::size_t LoadedEnd(const std::string& bytes) {
  ElfW(Ehdr) header;
  std::memcpy(&header, bytes.data(), sizeof header);
  std::size_t end = 0;
  for (int i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment;
    std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type == PT_LOAD)
      end = std::max<std::size_t>(end, segment.p_offset + segment.p_filesz);
  }
  return end;
}

// A copy of `module` at `to` cut to `keep` bytes, as a download cut short or a full disk leaves
// it; answers `to`.
inline std::string TruncatedCopy(const std::string& module, std::size_t keep,
                                 const std::string& to) {
  std::string bytes = testing_support::ReadFile(module);
  bytes.resize(std::min(keep, bytes.size()));
  testing_support::WriteFile(to, bytes);
  return to;
}

// The cuts a damaged module file shows: inside its headers, half of its loaded part, and its
// loaded part short of its last two pages.
inline std::vector<std::size_t> TruncationPoints(const std::string& module) {
  const std::size_t end = LoadedEnd(testing_support::ReadFile(module));
  return {64, 1024, end / 2, (end - 8192) & ~std::size_t{4095}};
}

}  // namespace com_test
