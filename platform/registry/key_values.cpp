/*
 * Reads, writes, deletes and enumerates the values of a key, finding them by their lower-cased
 * name. A single write on a Key goes through WriteToKey, which opens a transaction, checks that
 * the key exists, runs the statement and commits. ChangeValues does the opening, checking and
 * committing once for a whole batch, and the ValueChanges methods then run their statements
 * directly inside it. Enumeration by index uses a list of row ids kept on the connection, which is
 * reread when the store's data version or the key differs.
 */
#include <cstring>

#include "platform/base/text.h"
#include "platform/registry/key_access.h"
#include "platform/registry/registry.h"
#include "platform/registry/value_codec.h"

namespace platform::registry {
namespace {

// One statement, so that "key gone" (no row) and "value missing" (NULL columns) come from the
// same snapshot.
constexpr const char* kQueryValueSql =
    "SELECT v.type, v.data FROM keys k LEFT JOIN reg_values v ON v.key_id = k.id AND v.fold = ?2 "
    "WHERE k.id = ?1";
// The first writer of a name fixes its case; later writes only change type and data.
constexpr const char* kSetValueSql =
    "INSERT INTO reg_values(key_id, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key_id, fold) DO UPDATE SET type = excluded.type, data = excluded.data";
// Touches one row at most, because the upsert above rests on (key_id, fold) being unique.
constexpr const char* kDeleteValueSql = "DELETE FROM reg_values WHERE key_id = ?1 AND fold = ?2";
// In the order of the key's index: no sort.
constexpr const char* kAllValuesSql = "SELECT name, type, data FROM reg_values WHERE key_id = ?1";
// Row ids give the order of creation: SQLite normally gives a new row an id above the present
// ones, and the upsert leaves the id of a replaced value alone.
constexpr const char* kValueRowsSql =
    "SELECT rowid FROM reg_values WHERE key_id = ?1 ORDER BY rowid";
// Does not check the key, so the row id must come from a list that is valid in the same snapshot.
constexpr const char* kValueByRowSql = "SELECT name, type, data FROM reg_values WHERE rowid = ?1";

// Expects the data in the column right after the type. The type number is taken over unchecked, so
// numbers without a ValueType name pass through.
Value ValueFromColumns(sqlite3_stmt* row, int type_column) {
  Value value;
  value.type = static_cast<ValueType>(sqlite3_column_int64(row, type_column));
  const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(row, type_column + 1));
  const int size = sqlite3_column_bytes(row, type_column + 1);
  // SQLite hands out a null pointer for an empty blob; the data then stays empty.
  if (bytes != nullptr) value.data.assign(bytes, bytes + size);
  return value;
}

// Neither opens a transaction nor checks that the key exists, so a deleted key would look like one
// without values. Both callers have settled that before.
Status VisitValues(StoreConnection& connection, std::int64_t id, const ValueVisitor& visit) {
  Result<sqlite3_stmt*> statement = connection.Statement(kAllValuesSql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  bound.Bind(1, id);
  int rc = SQLITE_ROW;
  while ((rc = bound.Step()) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(bound.get(), 0));
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(bound.get(), 2));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(bound.get(), 2));
    // The views point into SQLite's memory for the current row, which the next Step invalidates.
    visit(std::string_view(name, static_cast<std::size_t>(sqlite3_column_bytes(bound.get(), 0))),
          static_cast<ValueType>(sqlite3_column_int64(bound.get(), 1)),
          std::span<const std::uint8_t>(bytes, bytes == nullptr ? 0 : size));
  }
  return rc == SQLITE_DONE ? Status::Ok() : Status(ErrorFromSqlite(rc));
}

// Runs one write statement on key `id` (inside a write transaction); answers the rows changed.
template <typename BindFn>
Result<int> RunOnKey(StoreConnection& connection, const char* sql, BindFn bind) {
  Result<sqlite3_stmt*> statement = connection.Statement(sql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  bind(bound);
  if (const int rc = bound.Step(); rc != SQLITE_DONE) return ErrorFromSqlite(rc);
  // Has to be read before another write runs on this connection. An upsert counts 1 whether it
  // inserted or replaced; a DELETE that found nothing counts 0.
  return sqlite3_changes(connection.db());
}

// Runs a write statement inside BEGIN IMMEDIATE after checking that the key still exists;
// answers the number of rows changed.
template <typename BindFn>
Result<int> WriteToKey(StoreConnection& connection, std::int64_t id, const char* sql, BindFn bind) {
  // With the write lock taken first, nobody can delete the key between the check and the commit.
  StoreTransaction transaction(connection, StoreTransaction::Kind::kWrite);
  if (!transaction.status().ok()) return transaction.status().code();
  Result<bool> exists = KeyExists(connection, id);
  if (!exists.ok()) return exists.code();
  if (!*exists) return kErrorKeyDeleted;
  Result<int> changes = RunOnKey(connection, sql, bind);
  if (!changes.ok()) return changes.code();
  // The count was taken before the commit and is answered only if the commit succeeds.
  if (const Status committed = transaction.Commit(); !committed.ok()) return committed.code();
  return changes;
}

// The store's data version: it changes with every commit to the store, by this connection or any
// other, and is current once the read transaction has read something.
// (Through `version`: Result cannot hold a plain number of the error number's type.)
Status DataVersion(StoreConnection& connection, std::uint32_t* version) {
  unsigned int current = 0;
  const int rc = sqlite3_file_control(connection.db(), "main", SQLITE_FCNTL_DATA_VERSION, &current);
  if (rc != SQLITE_OK) return ErrorFromSqlite(rc);
  *version = current;
  return Status::Ok();
}

// The rows of key `id` in enumeration order, read again only when the store changed since they
// were read or another key was enumerated meanwhile. Inside a read transaction.
Result<const std::vector<std::int64_t>*> ValueRows(StoreConnection& connection, std::int64_t id) {
  std::uint32_t version = 0;
  if (const Status read = DataVersion(connection, &version); !read.ok()) return read.code();
  // The list belongs to the connection, and each thread has its own connection, so no lock is
  // needed. It holds one key at a time: enumerating two keys in turn rereads the rows at every
  // switch.
  StoreConnection::ValueOrder& order = connection.value_order();
  if (order.key_id == id && order.version == version) return &order.rows;
  // The old identity goes first, so that a return on the way out cannot leave an empty or partial
  // list marked as belonging to a key.
  order.key_id = 0;
  order.rows.clear();
  Result<sqlite3_stmt*> statement = connection.Statement(kValueRowsSql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  bound.Bind(1, id);
  int rc = SQLITE_ROW;
  while ((rc = bound.Step()) == SQLITE_ROW)
    order.rows.push_back(sqlite3_column_int64(bound.get(), 0));
  if (rc != SQLITE_DONE) {
    order.rows.clear();
    return ErrorFromSqlite(rc);
  }
  // Marked as valid only after the last row was read. Version and rows match because both come
  // from the caller's read transaction.
  order.key_id = id;
  order.version = version;
  // The pointer leads into the connection's list, so the next call for another key or a changed
  // store overwrites what it shows.
  return &order.rows;
}

}  // namespace

// The query separates three cases: no row means the key is gone, a row with a NULL type means the
// key exists without this value, and any other row is the value.
Result<Value> Key::QueryValue(std::string_view name) const {
  if (!HasAccess(access_, Access::kQueryValue)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kRead);
  if (!connection.ok()) return connection.code();
  Result<sqlite3_stmt*> statement = (*connection)->Statement(kQueryValueSql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  bound.Bind(1, id_).Bind(2, AsciiLower(name));
  const int rc = bound.Step();
  if (rc == SQLITE_DONE) return kErrorKeyDeleted;
  if (rc != SQLITE_ROW) return ErrorFromSqlite(rc);
  if (sqlite3_column_type(bound.get(), 0) == SQLITE_NULL) return kErrorFileNotFound;
  return ValueFromColumns(bound.get(), 0);
}

// For a value of 10 bytes and a buffer of 4, *type and *size (10) are set, the buffer stays
// untouched and the answer is kErrorMoreData. If the value cannot be read at all, neither output
// is written.
Status Key::QueryValue(std::string_view name, std::span<std::uint8_t> buffer, ValueType* type,
                       std::uint32_t* size) const {
  Result<Value> value = QueryValue(name);
  if (!value.ok()) return value.code();
  if (type != nullptr) *type = value->type;
  const auto needed = static_cast<std::uint32_t>(value->data.size());
  if (size != nullptr) *size = needed;
  if (buffer.data() == nullptr) return Status::Ok();
  if (buffer.size() < needed) return kErrorMoreData;
  // An empty vector may have a null data(), which memcpy must not be given even for a length of 0.
  if (needed != 0) std::memcpy(buffer.data(), value->data.data(), needed);
  return Status::Ok();
}

Status Key::SetValue(std::string_view name, ValueType type, std::span<const std::uint8_t> data) {
  if (!HasAccess(access_, Access::kSetValue)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kWrite);
  if (!connection.ok()) return connection.code();
  // Kept in a local so that the text outlives the lambda and is still there when the statement
  // runs.
  const std::string fold = AsciiLower(name);
  Result<int> changed = WriteToKey(**connection, id_, kSetValueSql, [&](BoundStatement& bound) {
    bound.Bind(1, id_).Bind(2, name).Bind(3, fold);
    bound.Bind(4, static_cast<std::int64_t>(type)).BindBlob(5, data.data(), data.size());
  });
  return changed.status();
}

Status Key::DeleteValue(std::string_view name) {
  if (!HasAccess(access_, Access::kSetValue)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kWrite);
  if (!connection.ok()) return connection.code();
  const std::string fold = AsciiLower(name);
  Result<int> changed = WriteToKey(**connection, id_, kDeleteValueSql, [&](BoundStatement& bound) {
    bound.Bind(1, id_).Bind(2, fold);
  });
  if (!changed.ok()) return changed.code();
  // The key was found to exist under the same lock, so 0 rows can only mean that the value is
  // missing.
  return *changed == 0 ? Status(kErrorFileNotFound) : Status::Ok();
}

// Walking a whole key costs one read of the row list plus one lookup per value. With rows 4, 7 and
// 9, index 1 reads row 7; once that value is deleted, the list is reread and index 1 means row 9,
// so a loop that deletes as it goes must not advance after a deletion.
Result<ValueEntry> Key::EnumValue(std::uint32_t index) const {
  if (!HasAccess(access_, Access::kQueryValue)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kRead);
  if (!connection.ok()) return connection.code();
  StoreTransaction snapshot(**connection, StoreTransaction::Kind::kRead);
  if (!snapshot.status().ok()) return snapshot.status().code();
  // This is also the first read of the transaction, which ValueRows depends on: before it, the
  // data version might not be current.
  Result<bool> exists = KeyExists(**connection, id_);
  if (!exists.ok()) return exists.code();
  if (!*exists) return kErrorKeyDeleted;
  Result<const std::vector<std::int64_t>*> rows = ValueRows(**connection, id_);
  if (!rows.ok()) return rows.code();
  if (index >= (*rows)->size()) return kErrorNoMoreItems;
  Result<sqlite3_stmt*> statement = (*connection)->Statement(kValueByRowSql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  bound.Bind(1, (**rows)[index]);
  const int rc = bound.Step();
  if (rc == SQLITE_DONE) return kErrorNoMoreItems;  // cannot happen within the snapshot
  if (rc != SQLITE_ROW) return ErrorFromSqlite(rc);
  ValueEntry entry;
  const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(bound.get(), 0));
  entry.name.assign(name, static_cast<std::size_t>(sqlite3_column_bytes(bound.get(), 0)));
  // Column 0 is the name, so type and data start at column 1 here, not at 0 as in QueryValue.
  entry.value = ValueFromColumns(bound.get(), 1);
  return entry;
}

// The read transaction stays open while the visitor runs, so a slow visitor holds its snapshot for
// that long.
Status Key::ForEachValue(const ValueVisitor& visit) const {
  if (!HasAccess(access_, Access::kQueryValue)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kRead);
  if (!connection.ok()) return connection.code();
  StoreTransaction snapshot(**connection, StoreTransaction::Kind::kRead);
  if (!snapshot.status().ok()) return snapshot.status().code();
  Result<bool> exists = KeyExists(**connection, id_);
  if (!exists.ok()) return exists.code();
  if (!*exists) return kErrorKeyDeleted;
  return VisitValues(**connection, id_, visit);
}

Status Key::ChangeValues(const std::function<Status(ValueChanges&)>& change) {
  if (!HasAccess(access_, Access::kSetValue)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kWrite);
  if (!connection.ok()) return connection.code();
  StoreTransaction transaction(**connection, StoreTransaction::Kind::kWrite);
  if (!transaction.status().ok()) return transaction.status().code();
  // One check covers the whole batch, as the write lock keeps other writers from deleting the key
  // until the transaction ends.
  Result<bool> exists = KeyExists(**connection, id_);
  if (!exists.ok()) return exists.code();
  if (!*exists) return kErrorKeyDeleted;
  ValueChanges changes(**connection, id_, access_);
  // Only the answer of `change` decides. It may ignore a kErrorFileNotFound from DeleteValue and
  // return Ok, and its other changes are still committed.
  if (const Status changed = change(changes); !changed.ok()) return changed;
  return transaction.Commit();
}

// Runs on the connection that holds the transaction, so it sees the batch's own uncommitted
// writes. The right is checked here because ChangeValues asks only for kSetValue.
Status ValueChanges::ForEachValue(const ValueVisitor& visit) const {
  if (!HasAccess(access_, Access::kQueryValue)) return kErrorAccessDenied;
  return VisitValues(connection_, key_id_, visit);
}

// Checks no right and commits nothing: only Key can construct this object, and ChangeValues has
// checked kSetValue and commits at the end.
Status ValueChanges::SetValue(std::string_view name, ValueType type,
                              std::span<const std::uint8_t> data) {
  const std::string fold = AsciiLower(name);
  return RunOnKey(
             connection_, kSetValueSql,
             [&](BoundStatement& bound) {
               bound.Bind(1, key_id_).Bind(2, name).Bind(3, fold);
               bound.Bind(4, static_cast<std::int64_t>(type)).BindBlob(5, data.data(), data.size());
             })
      .status();
}

Status ValueChanges::WriteString(std::string_view name, std::string_view text) {
  return SetValue(name, ValueType::kString, EncodeString(text));
}

// A missing value does not end the transaction by itself; the batch is rolled back only if
// `change` passes the error on.
Status ValueChanges::DeleteValue(std::string_view name) {
  const std::string fold = AsciiLower(name);
  Result<int> changed = RunOnKey(connection_, kDeleteValueSql, [&](BoundStatement& bound) {
    bound.Bind(1, key_id_).Bind(2, fold);
  });
  if (!changed.ok()) return changed.code();
  return *changed == 0 ? Status(kErrorFileNotFound) : Status::Ok();
}

}  // namespace platform::registry
