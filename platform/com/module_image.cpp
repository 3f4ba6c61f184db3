/*
 * Decides from the ELF headers alone whether a module file is long enough for what they describe.
 * ModuleFileFits opens the file, takes its length from fstat and passes ModuleImageFits a
 * pread-based reader, so the header checks know nothing of descriptors and run on any byte source.
 * The length is fixed before the first header is read, and the program header table and each
 * segment are measured against it.
 */
#include "platform/com/module_image.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::com {
namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

#if __ELF_NATIVE_CLASS == 64
constexpr unsigned char kNativeClass = ELFCLASS64;
#else
constexpr unsigned char kNativeClass = ELFCLASS32;
#endif
#if __BYTE_ORDER == __LITTLE_ENDIAN
constexpr unsigned char kNativeData = ELFDATA2LSB;
#else
constexpr unsigned char kNativeData = ELFDATA2MSB;
#endif
#if defined(__x86_64__)
constexpr std::uint16_t kNativeMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t kNativeMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr std::uint16_t kNativeMachine = EM_386;
#elif defined(__arm__)
constexpr std::uint16_t kNativeMachine = EM_ARM;
#else
#error "the native ELF machine of this platform is not listed"
#endif

// Whether [offset, offset + size) lies inside a file of `file_size` bytes, without overflow.
bool Inside(std::uint64_t offset, std::uint64_t size, std::uint64_t file_size) {
  // The first test keeps the subtraction from wrapping. With a file of 100 bytes, offset 90 and
  // size 20, 20 <= 10 fails; offset 100 with size 0 still passes.
  return offset <= file_size && size <= file_size - offset;
}

}  // namespace

bool ModuleImageFits(const ReadAt& read_at, std::uint64_t file_size) {
  Header header;
  if (file_size < sizeof header || !read_at(0, &header, sizeof header)) return false;
  // The entry size must match because the loop below steps by sizeof(ProgramHeader). PN_XNUM means
  // the real entry count is stored elsewhere, so e_phnum could not bound the loop.
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != kNativeClass || header.e_ident[EI_DATA] != kNativeData ||
      header.e_type != ET_DYN || header.e_machine != kNativeMachine ||
      header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0 ||
      header.e_phnum == PN_XNUM) {
    return false;
  }
  const std::uint64_t table_size = std::uint64_t{header.e_phnum} * sizeof(ProgramHeader);
  if (!Inside(header.e_phoff, table_size, file_size)) return false;
  bool loads_something = false;
  for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
    ProgramHeader segment;
    if (!read_at(header.e_phoff + std::uint64_t{i} * sizeof segment, &segment, sizeof segment)) {
      return false;
    }
    // Applies to segments of any type, not just those that are mapped.
    if (!Inside(segment.p_offset, segment.p_filesz, file_size)) return false;
    if (segment.p_type == PT_LOAD) {
      // Memory beyond p_filesz is zero-filled, so p_memsz may be larger but never smaller.
      if (segment.p_filesz > segment.p_memsz) return false;
      loads_something = true;
    }
  }
  return loads_something;
}

bool ModuleFileFits(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the S_ISREG test
  // then rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool fits = false;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    fits = ModuleImageFits(
        [fd](std::uint64_t offset, void* out, std::size_t size) {
          std::size_t done = 0;
          while (done < size) {
            const ssize_t got = ::pread(fd, static_cast<char*>(out) + done, size - done,
                                        static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            // Zero means the file ended early, for instance because it shrank after fstat; without
            // this exit the loop would not end.
            if (got <= 0) return false;
            done += static_cast<std::size_t>(got);
          }
          return true;
        },
        static_cast<std::uint64_t>(info.st_size));
  }
  ::close(fd);
  return fits;
}

}  // namespace platform::com
