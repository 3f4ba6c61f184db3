#pragma once

#include <sqlite3.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/base/result.h"

namespace platform::registry {

// A writer that dies inside a transaction of a rollback-journal store leaves a "hot" journal
// beside it: the store file may hold half of the transaction, and only a connection that may
// write the store can put the old pages back. A reader without write access gets
// SQLITE_READONLY_ROLLBACK for every read until an administrator's process comes by. These
// helpers let such a reader go on reading the last committed state from a private copy instead.

// The identity of the store file and its journal as they are now; none when there is no
// journal. A copy made from one state serves for as long as both are unchanged.
struct JournalState {
  dev_t device = 0;
  ino_t journal_inode = 0;
  off_t journal_size = 0;
  timespec journal_changed{};
  off_t store_size = 0;
  timespec store_changed{};
  bool operator==(const JournalState& other) const;
};
std::optional<JournalState> CurrentJournalState(const std::string& file);

// Whether a read on `db` fails because a hot journal needs a writer to roll it back.
bool BlockedByHotJournal(sqlite3* db);

// A read-only in-memory connection holding the last committed state of the store `file` whose
// journal is hot: store and journal are copied while a shared lock keeps every writer from
// rolling the journal back meanwhile, SQLite rolls the copy back in a private temporary folder,
// and the result is loaded into memory; nothing is left on disk and the store is not touched.
// `state` is the journal state the copy was made from. 1009 when the copy cannot be read as a
// store, 5 when the files cannot be read, 2 when the journal went away meanwhile (a writer
// recovered the store: read it directly).
struct CommittedCopy {
  sqlite3* db = nullptr;
  JournalState state;
};
Result<CommittedCopy> OpenCommittedCopy(const std::string& file);

}  // namespace platform::registry
