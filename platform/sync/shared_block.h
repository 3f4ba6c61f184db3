#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/base/result.h"

namespace platform::sync {

// What a named object is; one namespace holds all kinds.
enum class ObjectKind : std::uint32_t { kMutex = 1, kEvent = 2, kValue = 3 };

enum class OpenMode { kCreateOrOpen, kOpenExisting };

// The state of one named object: a small file in its namespace folder, mapped shared into every
// process that opens it, holding plain integers only (the objects' futex words and counters).
//
// Lifetime: every open block holds a shared flock on its file for as long as it lives, so a
// process that gets the exclusive lock knows that nobody has the object open and starts it
// afresh (zeroed payload); whoever then gets the shared lock finds it initialised. Nothing
// survives the last close, as with the system's kernel objects; the file itself stays.
//
// A machine-wide object's file may be written (and so cut short) by every user of the machine;
// its payload lives in a System V segment that the file names, so that nothing another user does
// to the file can make a holder fault. A user object's file is its owner's alone and is mapped.
//
// The file descriptors are close-on-exec: a started program does not keep objects alive.
class SharedBlock {
 public:
  static constexpr std::size_t kPayloadSize = 48;

  // Errors: those of LocateObject; kErrorFileNotFound (kOpenExisting and nobody has it open);
  // kErrorInvalidHandle (the name is open as another kind); kErrorInvalidData (the file is not
  // an object of ours); kErrorAccessDenied.
  static Result<std::unique_ptr<SharedBlock>> Open(std::string_view name, ObjectKind kind,
                                                   OpenMode mode);
  ~SharedBlock();
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;

  // kPayloadSize bytes, 16-byte aligned, shared with every other process that has it open.
  void* payload() const { return payload_; }
  bool created_new() const { return created_new_; }

 private:
  SharedBlock(int fd, void* mapping, bool created_new, bool segment);
  // Takes the object's lock on an opened file and maps it; `fd` stays the caller's on failure.
  static Result<std::unique_ptr<SharedBlock>> Lock(int fd, ObjectKind kind, OpenMode mode,
                                                   bool machine_wide);

  int fd_ = -1;
  void* mapping_ = nullptr;
  void* payload_ = nullptr;
  bool created_new_ = false;
  bool segment_ = false;  // `mapping_` is an attached segment, not a mapping of the file
};

}  // namespace platform::sync
