#include "platform/registry/store_connection.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>

namespace platform::registry {
namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 10000;

// The root key has the fixed id 1; ids are never reused (AUTOINCREMENT), so a handle to a
// deleted key can never silently land on a newer key.
constexpr const char* kSchema = R"sql(
CREATE TABLE keys(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INTEGER,
  name TEXT NOT NULL,
  fold TEXT NOT NULL);
CREATE UNIQUE INDEX keys_by_parent ON keys(parent, fold);
CREATE TABLE reg_values(
  key_id INTEGER NOT NULL,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  PRIMARY KEY(key_id, fold));
INSERT INTO keys(id, parent, name, fold) VALUES(1, NULL, '', '');
PRAGMA user_version = 1;
)sql";

// Connections of this thread, by store file and whether they were opened read-only.
thread_local std::unordered_map<std::string, std::unique_ptr<StoreConnection>> connections;

bool FileExists(const std::string& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0;
}

Status Exec(sqlite3* db, const char* sql) {
  return ErrorFromSqlite(sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

// One integer from a one-row query (PRAGMA user_version, counts).
Result<std::int64_t> QueryNumber(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  std::int64_t number = 0;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) number = sqlite3_column_int64(statement, 0);
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return ErrorFromSqlite(rc);
  return number;
}

}  // namespace

void CloseThreadConnections() {
  connections.clear();
}

ErrorCode ErrorFromSqlite(int sqlite_code) {
  switch (sqlite_code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return kSuccess;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_SCHEMA:
      return kErrorBadDatabase;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return kErrorAccessDenied;
    case SQLITE_NOMEM:
      return kErrorNotEnoughMemory;
    case SQLITE_FULL:
    case SQLITE_IOERR:
      return kErrorWriteFault;
    default:
      return kErrorGenericFailure;
  }
}

Result<StoreConnection*> StoreConnection::For(const std::string& file, Mode mode,
                                              bool read_only_store, Journal journal) {
  const std::string cache_key = read_only_store ? file + "\n(read-only)" : file;
  auto found = connections.find(cache_key);
  if (found != connections.end() && read_only_store && journal == Journal::kRollback &&
      !found->second->StillServes(file)) {
    connections.erase(found);
    found = connections.end();
  }
  if (found != connections.end()) {
    StoreConnection& connection = *found->second;
    if (!connection.has_schema_) {
      const Status checked = connection.CheckSchema(mode == Mode::kWrite && !read_only_store);
      if (!checked.ok()) {
        connections.erase(found);
        return checked.code();
      }
    }
    return &connection;
  }
  Result<std::unique_ptr<StoreConnection>> opened = Open(file, mode, read_only_store, journal);
  if (!opened.ok()) return opened.code();
  StoreConnection* connection = opened->get();
  connections.emplace(cache_key, std::move(opened).value());
  return connection;
}

Result<std::unique_ptr<StoreConnection>> StoreConnection::Open(const std::string& file, Mode mode,
                                                               bool read_only_store,
                                                               Journal journal) {
  const bool exists = FileExists(file);
  if (!exists && (mode == Mode::kRead || read_only_store)) return kErrorFileNotFound;
  if (!exists) {
    std::error_code ignored;  // a failure shows when SQLite cannot create the file
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
  }
  const bool writable = mode == Mode::kWrite && !read_only_store;
  const int flags = SQLITE_OPEN_NOMUTEX |
                    (read_only_store ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                    (writable ? SQLITE_OPEN_CREATE : 0);
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  std::unique_ptr<StoreConnection> connection(new StoreConnection(db, journal));
  if (rc != SQLITE_OK) return ErrorFromSqlite(rc);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db, 1);
  if (const Status checked = connection->CheckSchema(writable); !checked.ok()) {
    if (read_only_store && journal == Journal::kRollback && BlockedByHotJournal(db)) {
      return OpenCopy(file, journal);
    }
    return checked.code();
  }
  return connection;
}

Result<std::unique_ptr<StoreConnection>> StoreConnection::OpenCopy(const std::string& file,
                                                                   Journal journal) {
  Result<CommittedCopy> copy = OpenCommittedCopy(file);
  if (!copy.ok()) {
    // A writer rolled the journal back meanwhile: the store itself is readable again.
    if (copy.code() == kErrorFileNotFound) return Open(file, Mode::kRead, true, journal);
    return copy.code();
  }
  std::unique_ptr<StoreConnection> connection(new StoreConnection(copy->db, journal));
  connection->copied_from_ = copy->state;
  sqlite3_extended_result_codes(copy->db, 1);
  if (const Status checked = connection->CheckSchema(false); !checked.ok()) return checked.code();
  return connection;
}

bool StoreConnection::StillServes(const std::string& file) const {
  const std::optional<JournalState> now = CurrentJournalState(file);
  if (copied_from_) return now && *now == *copied_from_;
  // Most journals belong to a writer at work, which readers never notice; only a dead writer's
  // stops them.
  return !now || !BlockedByHotJournal(db_);
}

// Reads the schema version before anything else: on a file that is not a database this is the
// first read and fails without SQLite having written a byte, so a damaged store stays as it was.
Status StoreConnection::CheckSchema(bool writable) {
  const Result<std::int64_t> version = QueryNumber(db_, "PRAGMA user_version");
  if (!version.ok()) return version.status();
  if (*version > kSchemaVersion) return kErrorBadDatabase;  // written by a newer platform
  if (*version == kSchemaVersion) {
    has_schema_ = true;
    return writable ? SetJournalMode() : Status::Ok();
  }
  if (!writable) {
    // Version 0 with tables is a file of someone else's, or ours with a damaged header; only a
    // store that has none yet is empty, and every read in it finds nothing.
    const Result<std::int64_t> tables = QueryNumber(db_, "SELECT count(*) FROM sqlite_master");
    if (!tables.ok()) return tables.status();
    return *tables == 0 ? Status::Ok() : Status(kErrorBadDatabase);
  }
  return CreateSchema();
}

Status StoreConnection::CreateSchema() {
  if (const Status begun = Exec(db_, "BEGIN IMMEDIATE"); !begun.ok()) return begun;
  // Another process may have made the schema while this one waited for the lock.
  Result<std::int64_t> version = QueryNumber(db_, "PRAGMA user_version");
  Result<std::int64_t> tables = QueryNumber(db_, "SELECT count(*) FROM sqlite_master");
  Status outcome = !version.ok() ? version.status() : tables.status();
  if (outcome.ok() && *version == 0 && *tables != 0) outcome = kErrorBadDatabase;  // not ours
  if (outcome.ok() && *version == 0) outcome = Exec(db_, kSchema);
  if (outcome.ok()) outcome = Exec(db_, "COMMIT");
  if (!outcome.ok()) {
    Exec(db_, "ROLLBACK").code();
    return outcome;
  }
  has_schema_ = true;
  // Only now: switching to WAL rewrites the file header, which a foreign file must not see.
  return SetJournalMode();
}

namespace {

// Switching a store into WAL needs it to itself, and SQLite answers "busy" at once instead of
// calling the busy handler while other connections are in the middle of opening the same new
// store. So the switch is retried for as long as an ordinary call would wait, and skipped when
// the store is in WAL mode already (every connection after the first).
Status SwitchToWal(sqlite3* db) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  while (true) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
    bool in_wal = false;
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
      const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      in_wal = mode != nullptr && std::string_view(mode) == "wal";
    }
    sqlite3_finalize(statement);
    if (in_wal) return Exec(db, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    if ((rc & 0xFF) != SQLITE_BUSY && (rc & 0xFF) != SQLITE_LOCKED && rc != SQLITE_OK) {
      return ErrorFromSqlite(rc);
    }
    if (std::chrono::steady_clock::now() >= deadline) return ErrorFromSqlite(rc);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

Status StoreConnection::SetJournalMode() {
  if (journal_ == Journal::kWal) return SwitchToWal(db_);
  // Leaving WAL needs the store to itself; while others hold it the mode stays as it is, which
  // is harmless for this connection.
  Exec(db_, "PRAGMA journal_mode=DELETE").code();
  return Status::Ok();
}

StoreConnection::~StoreConnection() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

Result<sqlite3_stmt*> StoreConnection::Statement(const char* sql) {
  if (auto found = statements_.find(sql); found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(statement);
    return ErrorFromSqlite(rc);
  }
  statements_.emplace(sql, statement);
  return statement;
}

StoreTransaction::StoreTransaction(StoreConnection& connection, Kind kind)
    : connection_(connection) {
  status_ = Exec(connection_.db(), kind == Kind::kWrite ? "BEGIN IMMEDIATE" : "BEGIN");
  open_ = status_.ok();
}

StoreTransaction::~StoreTransaction() {
  if (open_) Exec(connection_.db(), "ROLLBACK").code();
}

Status StoreTransaction::Commit() {
  const Status committed = Exec(connection_.db(), "COMMIT");
  if (committed.ok()) open_ = false;
  return committed;
}

}  // namespace platform::registry
