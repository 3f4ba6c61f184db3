#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/shm.h>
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
// A machine-wide object's file holds only the header; its payload is a System V segment.
constexpr std::uint32_t kSegmentLayoutVersion = 2;

struct Header {
  std::uint32_t magic;
  std::uint32_t kind;
  std::uint32_t layout_version;
  std::uint32_t segment;  // kSegmentLayoutVersion: the payload's segment id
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

// Machine-wide objects: every user may write a machine-wide object's file, and so may also cut
// it short, after which touching a mapping of it ends the process with SIGBUS. Their payload is
// therefore a System V segment, which nobody can resize; the file only names it and is read and
// written with pread and pwrite, which report a short file instead of faulting. A user who
// rewrites the file can make the object unusable for later openers, never crash a holder. The
// segment is marked for removal at once, so it goes with its last holder like the object.

void* AttachSegment(int id) {
  void* memory = ::shmat(id, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) return nullptr;
  struct shmid_ds info {};
  if (::shmctl(id, IPC_STAT, &info) != 0 || info.shm_segsz < SharedBlock::kPayloadSize) {
    ::shmdt(memory);
    return nullptr;
  }
  return memory;
}

bool WriteHeader(int fd, const Header& header) {
  return ::pwrite(fd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
}

Result<void*> InitialiseSegment(int fd, ObjectKind kind) {
  if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, sizeof(Header)) != 0) return kErrorWriteFault;
  const int id = ::shmget(IPC_PRIVATE, SharedBlock::kPayloadSize, IPC_CREAT | 0666);
  if (id < 0) return kErrorNotEnoughMemory;
  void* memory = ::shmat(id, nullptr, 0);
  ::shmctl(id, IPC_RMID, nullptr);
  if (memory == reinterpret_cast<void*>(-1)) return kErrorNotEnoughMemory;
  Header header{0, static_cast<std::uint32_t>(kind), kSegmentLayoutVersion,
                static_cast<std::uint32_t>(id)};
  bool written = WriteHeader(fd, header);
  header.magic = kMagic;
  written = written && WriteHeader(fd, header);
  if (!written) {
    ::shmdt(memory);
    return kErrorWriteFault;
  }
  return memory;
}

// kErrorNoMoreItems: the segment the file names is gone, its last holder is just closing.
Result<void*> AttachToSegment(int fd, ObjectKind kind) {
  Header header{};
  if (::pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
      header.magic != kMagic || header.layout_version != kSegmentLayoutVersion) {
    return kErrorInvalidData;
  }
  if (header.kind != static_cast<std::uint32_t>(kind)) return kErrorInvalidHandle;
  void* memory = AttachSegment(static_cast<int>(header.segment));
  if (memory == nullptr) return kErrorNoMoreItems;
  return memory;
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

SharedBlock::SharedBlock(int fd, void* mapping, bool created_new, bool segment)
    : fd_(fd),
      mapping_(mapping),
      payload_(segment ? mapping : static_cast<char*>(mapping) + sizeof(Header)),
      created_new_(created_new),
      segment_(segment) {}

SharedBlock::~SharedBlock() {
  if (segment_) {
    ::shmdt(mapping_);
  } else {
    ::munmap(mapping_, kFileSize);
  }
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
      Result<void*> mapping = machine_wide ? InitialiseSegment(fd, kind) : Initialise(fd, kind);
      if (!mapping.ok()) return mapping.status();
      // On this system a downgrade is one step: no other opener can slip in between.
      ::flock(fd, LOCK_SH);
      return std::unique_ptr<SharedBlock>(new SharedBlock(fd, *mapping, true, machine_wide));
    }
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
      Result<void*> mapping = machine_wide ? AttachToSegment(fd, kind) : Attach(fd, kind);
      if (mapping.ok()) {
        return std::unique_ptr<SharedBlock>(new SharedBlock(fd, *mapping, false, machine_wide));
      }
      if (mapping.code() != kErrorNoMoreItems) return mapping.status();
      // The last holder is closing: let it go, then the next round starts the object afresh.
      ::flock(fd, LOCK_UN);
    }
    // Someone holds the exclusive lock: an opener initialising the block, for a moment.
    if (std::chrono::steady_clock::now() >= deadline) return kErrorGenericFailure;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace platform::sync
