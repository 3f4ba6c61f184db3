#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::com {

// Reads `size` bytes at `offset` of a file into `out`; false when the file has fewer.
using ReadAt = std::function<bool(std::uint64_t offset, void* out, std::size_t size)>;

// Whether a file of `file_size` bytes, read through `read_at`, is a shared object of this
// machine's kind (ELF class, byte order, machine) whose program headers and every segment's file
// part lie inside the file. The system's loader maps segments without checking them against the
// file's length, and touching a page past its end ends the process with SIGBUS; a truncated or
// damaged module must instead be a module that does not load.
bool ModuleImageFits(const ReadAt& read_at, std::uint64_t file_size);

// ModuleImageFits for the regular file `path`; false when it cannot be opened or is not a
// regular file.
bool ModuleFileFits(const std::string& path);

}  // namespace platform::com
