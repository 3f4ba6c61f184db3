/*
 * Lists and measures the sub keys of a key and deletes keys, alone or with everything below them.
 * Both delete methods of Key check the handle's right, split the path and hand over to one helper
 * that finds, checks and deletes the target inside one write transaction. The hive-wide functions
 * open the hive's root and go through those same methods. Values must be deleted before keys,
 * because the key rows are what leads to the values of deeper keys.
 */
#include "platform/registry/key_access.h"
#include "platform/registry/key_path.h"
#include "platform/registry/registry.h"

namespace platform::registry {
namespace {

// ?2 counts from 0: with three sub keys, offset 2 gives the last one and offset 3 skips them all
// and gives no row.
constexpr const char* kEnumSubKeySql =
    "SELECT name FROM keys WHERE parent = ?1 ORDER BY fold LIMIT 1 OFFSET ?2";
// Lengths in bytes (a TEXT's length() counts characters).
constexpr const char* kQueryInfoSql =
    "SELECT (SELECT count(*) FROM keys WHERE parent = ?1),"
    " (SELECT coalesce(max(length(CAST(name AS BLOB))), 0) FROM keys WHERE parent = ?1),"
    " (SELECT count(*) FROM reg_values WHERE key_id = ?1),"
    " (SELECT coalesce(max(length(CAST(name AS BLOB))), 0) FROM reg_values WHERE key_id = ?1),"
    " (SELECT coalesce(max(length(data)), 0) FROM reg_values WHERE key_id = ?1) "
    "FROM keys WHERE id = ?1";
constexpr const char* kHasSubKeysSql = "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1";
// The walk starts with ?1 itself, so the target's own values go too, and then adds children level
// by level. UNION ALL drops no repeats, so the walk ends only because parent links form no cycle.
constexpr const char* kDeleteTreeValuesSql =
    "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL"
    " SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id)"
    " DELETE FROM reg_values WHERE key_id IN tree";
// Runs the same walk once more, so it has to come second. If key 5 has the child 8, the walk
// yields 5 and 8; once the key rows are gone it would yield only 5 and miss the values of 8.
constexpr const char* kDeleteTreeKeysSql =
    "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL"
    " SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id)"
    " DELETE FROM keys WHERE id IN tree";

// A DELETE runs to its end in a single step. Deleting no rows is a success as well, as for a key
// without values.
Status RunWithId(StoreConnection& connection, const char* sql, std::int64_t id) {
  Result<sqlite3_stmt*> statement = connection.Statement(sql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  bound.Bind(1, id);
  const int rc = bound.Step();
  return (rc == SQLITE_DONE || rc == SQLITE_ROW) ? Status::Ok() : Status(ErrorFromSqlite(rc));
}

Result<bool> HasSubKeys(StoreConnection& connection, std::int64_t id) {
  Result<sqlite3_stmt*> statement = connection.Statement(kHasSubKeysSql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  bound.Bind(1, id);
  const int rc = bound.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return ErrorFromSqlite(rc);
  return rc == SQLITE_ROW;
}

// Decides only whether existing sub keys refuse the deletion. The same two DELETE statements serve
// both cases, since for a leaf the walk yields just the key itself.
enum class Depth { kLeafOnly, kWholeTree };

// Finds `names` below `start` and deletes that key (with its values, and with its sub keys when
// kWholeTree), all under one write lock.
Status DeleteBelow(StoreConnection& connection, std::int64_t start,
                   const std::vector<std::string_view>& names, Depth depth) {
  if (names.empty()) return kErrorInvalidParameter;  // a key never deletes itself through itself
  // The write lock comes before the walk, so no other writer can add a sub key between the check
  // for children and the deletion.
  StoreTransaction transaction(connection, StoreTransaction::Kind::kWrite);
  if (!transaction.status().ok()) return transaction.status();
  Result<std::int64_t> target = WalkKeys(connection, start, names);
  if (!target.ok()) return MissingOrDeleted(connection, start, target.code());
  if (depth == Depth::kLeafOnly) {
    Result<bool> has_children = HasSubKeys(connection, *target);
    if (!has_children.ok()) return has_children.code();
    if (*has_children) return kErrorAccessDenied;
  }
  // A failure in either statement returns before Commit, so a key does not lose its values while
  // staying in the tree.
  if (Status gone = RunWithId(connection, kDeleteTreeValuesSql, *target); !gone.ok()) return gone;
  if (Status gone = RunWithId(connection, kDeleteTreeKeysSql, *target); !gone.ok()) return gone;
  return transaction.Commit();
}

Status DeleteFromHive(Hive hive, std::string_view path, Depth depth) {
  Result<Key> root = Key::Open(hive, "", Access::kAll);
  if (!root.ok()) return root.code();
  return depth == Depth::kWholeTree ? root->DeleteTree(path) : root->DeleteSubKey(path);
}

}  // namespace

// Each call takes its own snapshot, so an index can shift between calls: with sub keys a, b and c,
// deleting a after reading index 0 makes index 1 answer c.
Result<std::string> Key::EnumSubKey(std::uint32_t index) const {
  if (!HasAccess(access_, Access::kEnumerateSubKeys)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kRead);
  if (!connection.ok()) return connection.code();
  // The existence check and the row must come from one snapshot; otherwise a key deleted in
  // between would look like the end of the list.
  StoreTransaction snapshot(**connection, StoreTransaction::Kind::kRead);
  if (!snapshot.status().ok()) return snapshot.status().code();
  Result<bool> exists = KeyExists(**connection, id_);
  if (!exists.ok()) return exists.code();
  if (!*exists) return kErrorKeyDeleted;
  Result<sqlite3_stmt*> statement = (*connection)->Statement(kEnumSubKeySql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  // Widening to 64 bits keeps a large index positive; SQLite treats a negative OFFSET as 0.
  bound.Bind(1, id_).Bind(2, static_cast<std::int64_t>(index));
  const int rc = bound.Step();
  if (rc == SQLITE_DONE) return kErrorNoMoreItems;
  if (rc != SQLITE_ROW) return ErrorFromSqlite(rc);
  const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(bound.get(), 0));
  return std::string(name, static_cast<std::size_t>(sqlite3_column_bytes(bound.get(), 0)));
}

// Needs no transaction of its own: a single statement sees one state of the store, and its outer
// SELECT gives no row when the key itself is gone.
Result<KeyInfo> Key::QueryInfo() const {
  if (!HasAccess(access_, Access::kQueryValue)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kRead);
  if (!connection.ok()) return connection.code();
  Result<sqlite3_stmt*> statement = (*connection)->Statement(kQueryInfoSql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  bound.Bind(1, id_);
  const int rc = bound.Step();
  if (rc == SQLITE_DONE) return kErrorKeyDeleted;
  if (rc != SQLITE_ROW) return ErrorFromSqlite(rc);
  auto column = [&](int i) {
    return static_cast<std::uint32_t>(sqlite3_column_int64(bound.get(), i));
  };
  // KeyInfo is filled by position and has both counts first, while the query returns the longest
  // sub key name as column 1, hence 2 before 1.
  return KeyInfo{column(0), column(2), column(1), column(3), column(4)};
}

// The name is split like a path, so "A\B" reaches B below A. DeleteKey relies on this to pass a
// whole path from the root.
Status Key::DeleteSubKey(std::string_view name) {
  if (!HasAccess(access_, Access::kSetValue)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kWrite);
  if (!connection.ok()) return connection.code();
  return DeleteBelow(**connection, id_, SplitKeyPath(name), Depth::kLeafOnly);
}

Status Key::DeleteTree(std::string_view path) {
  if (!HasAccess(access_, Access::kSetValue)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kWrite);
  if (!connection.ok()) return connection.code();
  return DeleteBelow(**connection, id_, SplitKeyPath(path), Depth::kWholeTree);
}

Status DeleteKey(Hive hive, std::string_view path) {
  return DeleteFromHive(hive, path, Depth::kLeafOnly);
}

// Once the root is open, an empty path ends in kErrorInvalidParameter, so a hive's root cannot be
// deleted this way.
Status DeleteTree(Hive hive, std::string_view path) {
  return DeleteFromHive(hive, path, Depth::kWholeTree);
}

}  // namespace platform::registry
