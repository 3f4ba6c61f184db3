/*
 * Opens and creates keys in a tree of SQLite rows, where each key row names its parent's id. A
 * path is split into names and followed one row at a time from the root or from an open key, and
 * the id reached goes into the new Key handle. Opening only looks names up, while creating runs in
 * a write transaction that adds the missing rows. Since a handle holds an id and not a live row,
 * the row may vanish later, which is reported as kErrorKeyDeleted and kept apart from a path that
 * was never there.
 */
#include "platform/base/text.h"
#include "platform/registry/key_access.h"
#include "platform/registry/key_path.h"
#include "platform/registry/registry.h"
#include "platform/registry/store_location.h"

namespace platform::registry {
namespace {

constexpr const char* kKeyExistsSql = "SELECT 1 FROM keys WHERE id = ?1";
// `fold` holds the lowered name used for matching, while `name` keeps the spelling the key was
// created with.
constexpr const char* kFindSubKeySql = "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2";
constexpr const char* kInsertKeySql = "INSERT INTO keys(parent, name, fold) VALUES(?1, ?2, ?3)";

// The views taken from `path` point into the caller's text, so it must outlive the result.
std::vector<std::string_view> FullNames(Hive hive, std::string_view path) {
  std::vector<std::string_view> names = HiveRootNames(hive);
  for (std::string_view name : SplitKeyPath(path)) names.push_back(name);
  return names;
}

// Follows `names` from `start`, adding the keys that are missing. 5 when something must be
// created and `may_create` is false.
Result<std::int64_t> WalkCreating(StoreConnection& connection, std::int64_t start,
                                  const std::vector<std::string_view>& names, bool may_create) {
  std::int64_t id = start;
  for (std::string_view name : names) {
    Result<std::int64_t> child = FindSubKey(connection, id, name);
    if (child.ok()) {
      id = *child;
      continue;
    }
    if (child.code() != kErrorFileNotFound) return child.code();
    // Reached only when a name is missing, so a path that exists in full resolves even without the
    // right to create.
    if (!may_create) return kErrorAccessDenied;
    Result<sqlite3_stmt*> insert = connection.Statement(kInsertKeySql);
    if (!insert.ok()) return insert.code();
    BoundStatement bound(*insert);
    bound.Bind(1, id).Bind(2, name).Bind(3, AsciiLower(name));
    if (const int rc = bound.Step(); rc != SQLITE_DONE) return ErrorFromSqlite(rc);
    // The new row is the parent for the next name: for "A\B" with only A present, A is found and B
    // is inserted under A's id. Once one name was missing, the names below it are missing too.
    id = static_cast<std::int64_t>(sqlite3_last_insert_rowid(connection.db()));
  }
  return id;
}

Result<std::int64_t> CreateIn(StoreConnection& connection, std::int64_t start,
                              const std::vector<std::string_view>& names, bool may_create) {
  // Lookup and insert share one write transaction; apart, two writers could both miss a name and
  // both try to add it.
  StoreTransaction transaction(connection, StoreTransaction::Kind::kWrite);
  if (!transaction.status().ok()) return transaction.status().code();
  Result<bool> exists = KeyExists(connection, start);
  if (!exists.ok()) return exists.code();
  // Without this check, new rows could be hung under a parent that another process has deleted.
  if (!*exists) return kErrorKeyDeleted;
  Result<std::int64_t> id = WalkCreating(connection, start, names, may_create);
  if (!id.ok()) return id;
  // The id is handed out only after the commit succeeded, so no handle is made for rows that were
  // not stored.
  if (const Status committed = transaction.Commit(); !committed.ok()) return committed.code();
  return id;
}

}  // namespace

bool WantsWrite(Access access) {
  // One bit in common with kWrite is enough; the access need not contain all of it.
  return (static_cast<std::uint32_t>(access) & static_cast<std::uint32_t>(Access::kWrite)) != 0;
}

Result<StoreConnection*> KeyAccess::Connection(const Key& key, StoreConnection::Mode mode) {
  // Checked again on every write: the store may have been made read-only after the key was
  // opened.
  if (mode == StoreConnection::Mode::kWrite &&
      (key.read_only_ || IsStoreReadOnly(key.store_file_))) {
    return kErrorAccessDenied;
  }
  Result<StoreConnection*> connection =
      StoreConnection::For(key.store_file_, mode, key.read_only_, JournalFor(key.hive_));
  // The handle proves that the store once existed, so a missing file means the key went with it.
  if (!connection.ok())
    return connection.code() == kErrorFileNotFound ? kErrorKeyDeleted : connection.code();
  if (!(*connection)->has_schema()) return kErrorKeyDeleted;
  return connection;
}

Result<bool> KeyExists(StoreConnection& connection, std::int64_t id) {
  Result<sqlite3_stmt*> statement = connection.Statement(kKeyExistsSql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  bound.Bind(1, id);
  const int rc = bound.Step();
  // No row is a valid answer here, namely false; other results are errors.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return ErrorFromSqlite(rc);
  return rc == SQLITE_ROW;
}

Result<std::int64_t> FindSubKey(StoreConnection& connection, std::int64_t parent,
                                std::string_view name) {
  Result<sqlite3_stmt*> statement = connection.Statement(kFindSubKeySql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  // Must fold the name just as the insert does: "Software" and "SOFTWARE" both look for
  // "software".
  bound.Bind(1, parent).Bind(2, AsciiLower(name));
  const int rc = bound.Step();
  if (rc == SQLITE_DONE) return kErrorFileNotFound;
  if (rc != SQLITE_ROW) return ErrorFromSqlite(rc);
  return static_cast<std::int64_t>(sqlite3_column_int64(bound.get(), 0));
}

Result<std::int64_t> WalkKeys(StoreConnection& connection, std::int64_t start,
                              const std::vector<std::string_view>& names) {
  // With no names the result is `start` itself, without a query, so its existence is not checked
  // here.
  std::int64_t id = start;
  for (std::string_view name : names) {
    Result<std::int64_t> child = FindSubKey(connection, id, name);
    if (!child.ok()) return child;
    id = *child;
  }
  return id;
}

ErrorCode MissingOrDeleted(StoreConnection& connection, std::int64_t start, ErrorCode code) {
  if (code != kErrorFileNotFound) return code;
  Result<bool> exists = KeyExists(connection, start);
  // If the check itself fails, the original code stands.
  return (exists.ok() && !*exists) ? kErrorKeyDeleted : code;
}

Result<Key> Key::Open(Hive hive, std::string_view path, Access access) {
  std::string file = StoreFile(hive);
  const bool read_only = IsStoreReadOnly(file);
  if (read_only && WantsWrite(access)) return kErrorAccessDenied;
  Result<StoreConnection*> connection =
      StoreConnection::For(file, StoreConnection::Mode::kRead, read_only, JournalFor(hive));
  if (!connection.ok()) return connection.code();
  // No handle is involved yet, so an empty store means "not found" here and not "deleted".
  if (!(*connection)->has_schema()) return kErrorFileNotFound;
  Result<std::int64_t> id = WalkKeys(**connection, KeyAccess::kRootId, FullNames(hive, path));
  if (!id.ok()) return id.code();
  return Key(hive, std::move(file), *id, std::string(path), access, read_only);
}

Result<Key> Key::Create(Hive hive, std::string_view path, Access access) {
  std::string file = StoreFile(hive);
  const bool read_only = IsStoreReadOnly(file);
  if (read_only) {
    // Nothing can be created; an existing key may still be opened for reading.
    if (WantsWrite(access)) return kErrorAccessDenied;
    Result<Key> existing = Open(hive, path, access);
    // A missing key would have to be created, which a read-only store refuses; other results pass
    // unchanged.
    return existing.code() == kErrorFileNotFound ? Result<Key>(kErrorAccessDenied) : existing;
  }
  Result<StoreConnection*> connection =
      StoreConnection::For(file, StoreConnection::Mode::kWrite, read_only, JournalFor(hive));
  if (!connection.ok()) return connection.code();
  Result<std::int64_t> id =
      CreateIn(**connection, KeyAccess::kRootId, FullNames(hive, path), /*may_create=*/true);
  if (!id.ok()) return id.code();
  return Key(hive, std::move(file), *id, std::string(path), access, read_only);
}

Result<Key> Key::OpenSubKey(std::string_view path, Access access) const {
  if (read_only_ && WantsWrite(access)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kRead);
  if (!connection.ok()) return connection.code();
  Result<std::int64_t> id = WalkKeys(**connection, id_, SplitKeyPath(path));
  if (!id.ok()) return MissingOrDeleted(**connection, id_, id.code());
  // An empty path, or one of backslashes only, leads back to this key without a lookup, so a
  // deleted key would go unnoticed.
  if (id.value() == id_) {
    Result<bool> exists = KeyExists(**connection, id_);
    if (!exists.ok()) return exists.code();
    if (!*exists) return kErrorKeyDeleted;
  }
  return Key(hive_, store_file_, *id, JoinKeyPath(path_, path), access, read_only_);
}

Result<Key> Key::CreateSubKey(std::string_view path, Access access) const {
  if (read_only_) {
    if (WantsWrite(access)) return kErrorAccessDenied;
    Result<Key> existing = OpenSubKey(path, access);
    return existing.code() == kErrorFileNotFound ? Result<Key>(kErrorAccessDenied) : existing;
  }
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kWrite);
  if (!connection.ok()) return connection.code();
  Result<std::int64_t> id =
      CreateIn(**connection, id_, SplitKeyPath(path), HasAccess(access_, Access::kCreateSubKey));
  if (!id.ok()) return id.code();
  return Key(hive_, store_file_, *id, JoinKeyPath(path_, path), access, read_only_);
}

}  // namespace platform::registry
