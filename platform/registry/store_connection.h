#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/result.h"
#include "platform/registry/committed_copy.h"

namespace platform::registry {

// Closes the calling thread's connections now rather than at thread exit (for a process that must
// let go of store files it is about to replace, such as the store fuzzer).
void CloseThreadConnections();

// The error number for a SQLite result code (SQLITE_OK gives kSuccess).
ErrorCode ErrorFromSqlite(int sqlite_code);

// One thread's SQLite connection to one store file, with its prepared statements. Never shared
// between threads: For() hands out the calling thread's own connection and closes it at thread
// exit.
class StoreConnection {
 public:
  enum class Mode { kRead, kWrite };
  // kWal lets readers and the writer work at once, but a reader then needs write access to the
  // store's folder (for the shared-memory index); kRollback can be read with no write access at
  // all, which is what users who may not write the machine store need.
  enum class Journal { kWal, kRollback };

  // The calling thread's connection to `file`. kRead answers 2 when the file does not exist (and
  // creates nothing) and opens a read-only store without write access; kWrite creates the file
  // and its folder when missing. 1009 when the file is not a store of ours or is damaged.
  //
  // A read-only rollback-journal store whose last writer died inside a transaction cannot be
  // read directly until a writer rolls its journal back; meanwhile the connection is to a
  // private in-memory copy of the last committed state (OpenCommittedCopy), made again when the
  // journal changes and given up once the journal is gone.
  static Result<StoreConnection*> For(const std::string& file, Mode mode, bool read_only_store,
                                      Journal journal);

  StoreConnection(const StoreConnection&) = delete;
  StoreConnection& operator=(const StoreConnection&) = delete;
  ~StoreConnection();

  // A prepared statement of this connection, prepared on first use. `sql` must be a string with
  // static storage: its address is the cache key.
  Result<sqlite3_stmt*> Statement(const char* sql);
  // False while the file holds no schema yet (a store that only a reader has seen so far).
  bool has_schema() const { return has_schema_; }
  sqlite3* db() const { return db_; }

  // The rows of the key whose values were enumerated last, in enumeration order, as of the
  // store's data version `version`: an enumeration by index then costs one row lookup per call
  // instead of a walk over every earlier row.
  struct ValueOrder {
    std::int64_t key_id = 0;
    std::uint32_t version = 0;
    std::vector<std::int64_t> rows;
  };
  ValueOrder& value_order() { return value_order_; }

 private:
  StoreConnection(sqlite3* db, Journal journal) : db_(db), journal_(journal) {}
  static Result<std::unique_ptr<StoreConnection>> Open(const std::string& file, Mode mode,
                                                       bool read_only_store, Journal journal);
  static Result<std::unique_ptr<StoreConnection>> OpenCopy(const std::string& file,
                                                           Journal journal);
  // Whether this read-only connection still reads what `file` holds (see For).
  bool StillServes(const std::string& file) const;
  Status SetJournalMode();
  Status CheckSchema(bool writable);
  Status CreateSchema();

  sqlite3* db_ = nullptr;
  Journal journal_;
  bool has_schema_ = false;
  // For a committed copy: the journal state it was made from.
  std::optional<JournalState> copied_from_;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
  ValueOrder value_order_;
};

// A bound use of a cached statement; resets the statement when it goes.
class BoundStatement {
 public:
  explicit BoundStatement(sqlite3_stmt* statement) : statement_(statement) {}
  BoundStatement(const BoundStatement&) = delete;
  BoundStatement& operator=(const BoundStatement&) = delete;
  ~BoundStatement() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

  BoundStatement& Bind(int index, std::int64_t number) {
    sqlite3_bind_int64(statement_, index, number);
    return *this;
  }
  BoundStatement& Bind(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    return *this;
  }
  BoundStatement& BindBlob(int index, const void* data, std::size_t size) {
    // A zero-length blob must still be a blob, not NULL.
    sqlite3_bind_blob(statement_, index, size == 0 ? "" : data, static_cast<int>(size),
                      SQLITE_TRANSIENT);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return sqlite3_step(statement_); }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

// A transaction on a connection: kWrite takes the write lock at once (BEGIN IMMEDIATE) so that a
// read-modify-write inside never meets a newer snapshot; kRead gives one consistent snapshot.
// Rolled back unless committed.
class StoreTransaction {
 public:
  enum class Kind { kRead, kWrite };
  StoreTransaction(StoreConnection& connection, Kind kind);
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
  ~StoreTransaction();

  // Whether BEGIN worked; nothing else may be done on a transaction that did not begin.
  Status status() const { return status_; }
  Status Commit();

 private:
  StoreConnection& connection_;
  Status status_;
  bool open_ = false;
};

}  // namespace platform::registry
