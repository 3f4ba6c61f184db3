#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/sync/object_name.h"
#include "platform/sync/shared_block.h"

namespace platform::sync {
namespace {

constexpr std::uint32_t kMagic = 0x4f624a31;  // written last: the block is initialised
constexpr std::uint32_t kLayoutVersion = 1;

struct Header {
  std::uint32_t magic;
  std::uint32_t kind;
  std::uint32_t layout_version;
  std::uint32_t reserved;
};
constexpr std::size_t kFileSize = sizeof(Header) + SharedBlock::kPayloadSize;

// Another process holds the exclusive lock only while it initialises a block; a holder that
// takes longer than this is broken, and waiting for it longer would hang the caller.
constexpr auto kInitialiseWait = std::chrono::seconds(5);

ErrorCode OpenError(int error) {
  switch (error) {
    case ENOENT:
      return kErrorFileNotFound;
    case EACCES:
    case EPERM:
    case ELOOP:  // a symbolic link planted under an object's name
      return kErrorAccessDenied;
    case ENOMEM:
    case EMFILE:
    case ENFILE:
      return kErrorNotEnoughMemory;
    default:
      return kErrorPathNotFound;
  }
}

// Only a plain file with a single name is one of ours: a hard link could make us rewrite
// somebody's file, and a user namespace file of another owner was not made by this user.
Status CheckFile(int fd, bool machine_wide) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
    return kErrorAccessDenied;
  }
  if (!machine_wide && info.st_uid != ::geteuid()) return kErrorAccessDenied;
  return Status::Ok();
}

Header* HeaderOf(void* mapping) {
  return static_cast<Header*>(mapping);
}

Result<void*> Map(int fd) {
  void* mapping = ::mmap(nullptr, kFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapping == MAP_FAILED) return kErrorNotEnoughMemory;
  return mapping;
}

// Called with the exclusive lock: nobody else has the object open.
Result<void*> Initialise(int fd, ObjectKind kind) {
  if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, kFileSize) != 0) return kErrorWriteFault;
  Result<void*> mapping = Map(fd);
  if (!mapping.ok()) return mapping;
  Header* header = HeaderOf(*mapping);
  header->kind = static_cast<std::uint32_t>(kind);
  header->layout_version = kLayoutVersion;
  std::atomic_ref<std::uint32_t>(header->magic).store(kMagic, std::memory_order_release);
  return mapping;
}

// Called with the shared lock: somebody initialised the block and still has it open.
Result<void*> Attach(int fd, ObjectKind kind) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size != static_cast<off_t>(kFileSize)) {
    return kErrorInvalidData;
  }
  Result<void*> mapping = Map(fd);
  if (!mapping.ok()) return mapping;
  const Header* header = HeaderOf(*mapping);
  ErrorCode error = kSuccess;
  if (std::atomic_ref<const std::uint32_t>(header->magic).load(std::memory_order_acquire) !=
          kMagic ||
      header->layout_version != kLayoutVersion) {
    error = kErrorInvalidData;
  } else if (header->kind != static_cast<std::uint32_t>(kind)) {
    error = kErrorInvalidHandle;
  }
  if (error == kSuccess) return mapping;
  ::munmap(*mapping, kFileSize);
  return error;
}

int OpenFile(const ObjectLocation& location, OpenMode mode) {
  const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
  if (mode == OpenMode::kOpenExisting) return ::open(location.path.c_str(), flags);
  const int fd =
      ::open(location.path.c_str(), flags | O_CREAT | O_EXCL, location.machine_wide ? 0666 : 0600);
  if (fd >= 0) {
    // Every user of the machine must be able to open a machine-wide object, whatever the
    // creator's umask.
    if (location.machine_wide) ::fchmod(fd, 0666);
    return fd;
  }
  return errno == EEXIST ? ::open(location.path.c_str(), flags) : -1;
}

}  // namespace

SharedBlock::SharedBlock(int fd, void* mapping, bool created_new)
    : fd_(fd),
      mapping_(mapping),
      payload_(static_cast<char*>(mapping) + sizeof(Header)),
      created_new_(created_new) {}

SharedBlock::~SharedBlock() {
  ::munmap(mapping_, kFileSize);
  ::close(fd_);  // drops the shared lock last, once nothing here uses the mapping
}

Result<std::unique_ptr<SharedBlock>> SharedBlock::Open(std::string_view name, ObjectKind kind,
                                                       OpenMode mode) {
  Result<ObjectLocation> location = LocateObject(name);
  if (!location.ok()) return location.status();
  const int fd = OpenFile(*location, mode);
  if (fd < 0) return OpenError(errno);
  Result<std::unique_ptr<SharedBlock>> block = Lock(fd, kind, mode, location->machine_wide);
  if (!block.ok()) ::close(fd);
  return block;
}

Result<std::unique_ptr<SharedBlock>> SharedBlock::Lock(int fd, ObjectKind kind, OpenMode mode,
                                                       bool machine_wide) {
  if (const Status status = CheckFile(fd, machine_wide); !status.ok()) return status;
  const auto deadline = std::chrono::steady_clock::now() + kInitialiseWait;
  while (true) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (mode == OpenMode::kOpenExisting) return kErrorFileNotFound;  // nobody has it open
      Result<void*> mapping = Initialise(fd, kind);
      if (!mapping.ok()) return mapping.status();
      // On this system a downgrade is one step: no other opener can slip in between.
      ::flock(fd, LOCK_SH);
      return std::unique_ptr<SharedBlock>(new SharedBlock(fd, *mapping, true));
    }
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
      Result<void*> mapping = Attach(fd, kind);
      if (!mapping.ok()) return mapping.status();
      return std::unique_ptr<SharedBlock>(new SharedBlock(fd, *mapping, false));
    }
    // Someone holds the exclusive lock: an opener initialising the block, for a moment.
    if (std::chrono::steady_clock::now() >= deadline) return kErrorGenericFailure;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace platform::sync
