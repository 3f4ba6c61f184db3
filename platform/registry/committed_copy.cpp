#include "platform/registry/committed_copy.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string_view>
#include <thread>

#include "platform/base/paths.h"
#include "platform/base/unique_fd.h"
#include "platform/registry/store_connection.h"

namespace platform::registry {
namespace {

// SQLite's locking protocol for rollback-journal stores, the same bytes in every process: each
// reader holds a read lock on the shared range, and a writer needs a write lock on all of it
// before it may change the store file or play a journal back.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;
// As long as an ordinary call waits for a busy store.
constexpr auto kLockPatience = std::chrono::seconds(10);

using Fd = platform::UniqueFd;

ErrorCode OpenError(int error_number) {
  return error_number == ENOENT ? kErrorFileNotFound : kErrorAccessDenied;
}

bool ReadAll(int fd, std::string& bytes) {
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (fd.get() < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd.get(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A read lock on the shared range taken on an open file description of its own (an OFD lock):
// it keeps every writer out like the lock of a reading connection, and closing the descriptor
// never drops a lock that a connection of this process holds on the same file.
bool LockAgainstWriters(int fd) {
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kSharedFirst;
  lock.l_len = kSharedSize;
  const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
  while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A private folder for the copy, removed with everything in it when the copy is loaded.
class CopyFolder {
 public:
  CopyFolder() {
    std::string pattern = platform::TempDir() + "/ostrin-store-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = std::move(pattern);
  }
  ~CopyFolder() {
    if (path_.empty()) return;
    for (const char* name : {"/store.db", "/store.db-journal"}) ::unlink((path_ + name).c_str());
    ::rmdir(path_.c_str());
  }
  CopyFolder(const CopyFolder&) = delete;
  CopyFolder& operator=(const CopyFolder&) = delete;
  bool ok() const { return !path_.empty(); }
  std::string Store() const { return path_ + "/store.db"; }

 private:
  std::string path_;
};

// Lets SQLite play the copied journal back into the copied store, then takes the result into
// memory.
Result<sqlite3*> RollBackIntoMemory(const std::string& store_bytes,
                                    const std::string& journal_bytes) {
  CopyFolder folder;
  if (!folder.ok() || !WriteFile(folder.Store(), store_bytes) ||
      !WriteFile(folder.Store() + "-journal", journal_bytes)) {
    return kErrorAccessDenied;
  }
  sqlite3* copy = nullptr;
  int rc = sqlite3_open_v2(folder.Store().c_str(), &copy,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(copy, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  sqlite3_int64 size = 0;
  unsigned char* bytes = rc == SQLITE_OK ? sqlite3_serialize(copy, "main", &size, 0) : nullptr;
  sqlite3_close_v2(copy);
  if (rc != SQLITE_OK) return ErrorFromSqlite(rc);
  if (bytes == nullptr) return kErrorNotEnoughMemory;

  sqlite3* memory = nullptr;
  rc = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_deserialize(memory, "main", bytes, size, size,
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  } else {
    sqlite3_free(bytes);
  }
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(memory);
    return ErrorFromSqlite(rc);
  }
  return memory;
}

}  // namespace

bool JournalState::operator==(const JournalState& other) const {
  return device == other.device && journal_inode == other.journal_inode &&
         journal_size == other.journal_size && SameTime(journal_changed, other.journal_changed) &&
         store_size == other.store_size && SameTime(store_changed, other.store_changed);
}

std::optional<JournalState> CurrentJournalState(const std::string& file) {
  struct stat journal {
  }, store{};
  if (::stat((file + "-journal").c_str(), &journal) != 0 || journal.st_size == 0) {
    return std::nullopt;
  }
  if (::stat(file.c_str(), &store) != 0) return std::nullopt;
  JournalState state;
  state.device = journal.st_dev;
  state.journal_inode = journal.st_ino;
  state.journal_size = journal.st_size;
  state.journal_changed = journal.st_mtim;
  state.store_size = store.st_size;
  state.store_changed = store.st_mtim;
  return state;
}

bool BlockedByHotJournal(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  sqlite3_finalize(statement);
  return rc == SQLITE_READONLY_ROLLBACK;
}

Result<CommittedCopy> OpenCommittedCopy(const std::string& file) {
  std::string store_bytes, journal_bytes;
  std::optional<JournalState> state;
  {
    Fd store(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (store.get() < 0) return OpenError(errno);
    if (!LockAgainstWriters(store.get())) return ErrorFromSqlite(SQLITE_BUSY);
    // Under the lock nobody changes the store or its journal, so both copies are of one moment;
    // closing the store's descriptor ends the lock.
    state = CurrentJournalState(file);
    if (!state) return kErrorFileNotFound;
    Fd journal(::open((file + "-journal").c_str(), O_RDONLY | O_CLOEXEC));
    if (journal.get() < 0) return OpenError(errno);
    if (!ReadAll(store.get(), store_bytes) || !ReadAll(journal.get(), journal_bytes)) {
      return kErrorAccessDenied;
    }
  }
  Result<sqlite3*> memory = RollBackIntoMemory(store_bytes, journal_bytes);
  if (!memory.ok()) return memory.code();
  return CommittedCopy{*memory, *state};
}

}  // namespace platform::registry
