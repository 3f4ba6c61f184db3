#include <cstring>

#include "platform/base/text.h"
#include "platform/registry/key_access.h"
#include "platform/registry/registry.h"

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
constexpr const char* kDeleteValueSql = "DELETE FROM reg_values WHERE key_id = ?1 AND fold = ?2";
constexpr const char* kEnumValueSql =
    "SELECT name, type, data FROM reg_values WHERE key_id = ?1 ORDER BY rowid LIMIT 1 OFFSET ?2";

Value ValueFromColumns(sqlite3_stmt* row, int type_column) {
  Value value;
  value.type = static_cast<ValueType>(sqlite3_column_int64(row, type_column));
  const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(row, type_column + 1));
  const int size = sqlite3_column_bytes(row, type_column + 1);
  if (bytes != nullptr) value.data.assign(bytes, bytes + size);
  return value;
}

// Runs a write statement inside BEGIN IMMEDIATE after checking that the key still exists;
// answers the number of rows changed.
template <typename BindFn>
Result<int> WriteToKey(StoreConnection& connection, std::int64_t id, const char* sql, BindFn bind) {
  StoreTransaction transaction(connection, StoreTransaction::Kind::kWrite);
  if (!transaction.status().ok()) return transaction.status().code();
  Result<bool> exists = KeyExists(connection, id);
  if (!exists.ok()) return exists.code();
  if (!*exists) return kErrorKeyDeleted;
  Result<sqlite3_stmt*> statement = connection.Statement(sql);
  if (!statement.ok()) return statement.code();
  int changes = 0;
  {
    BoundStatement bound(*statement);
    bind(bound);
    if (const int rc = bound.Step(); rc != SQLITE_DONE) return ErrorFromSqlite(rc);
    changes = sqlite3_changes(connection.db());
  }
  if (const Status committed = transaction.Commit(); !committed.ok()) return committed.code();
  return changes;
}

}  // namespace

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

Status Key::QueryValue(std::string_view name, std::span<std::uint8_t> buffer, ValueType* type,
                       std::uint32_t* size) const {
  Result<Value> value = QueryValue(name);
  if (!value.ok()) return value.code();
  if (type != nullptr) *type = value->type;
  const auto needed = static_cast<std::uint32_t>(value->data.size());
  if (size != nullptr) *size = needed;
  if (buffer.data() == nullptr) return Status::Ok();
  if (buffer.size() < needed) return kErrorMoreData;
  if (needed != 0) std::memcpy(buffer.data(), value->data.data(), needed);
  return Status::Ok();
}

Status Key::SetValue(std::string_view name, ValueType type, std::span<const std::uint8_t> data) {
  if (!HasAccess(access_, Access::kSetValue)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kWrite);
  if (!connection.ok()) return connection.code();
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
  return *changed == 0 ? Status(kErrorFileNotFound) : Status::Ok();
}

Result<ValueEntry> Key::EnumValue(std::uint32_t index) const {
  if (!HasAccess(access_, Access::kQueryValue)) return kErrorAccessDenied;
  Result<StoreConnection*> connection = KeyAccess::Connection(*this, StoreConnection::Mode::kRead);
  if (!connection.ok()) return connection.code();
  StoreTransaction snapshot(**connection, StoreTransaction::Kind::kRead);
  if (!snapshot.status().ok()) return snapshot.status().code();
  Result<bool> exists = KeyExists(**connection, id_);
  if (!exists.ok()) return exists.code();
  if (!*exists) return kErrorKeyDeleted;
  Result<sqlite3_stmt*> statement = (*connection)->Statement(kEnumValueSql);
  if (!statement.ok()) return statement.code();
  BoundStatement bound(*statement);
  bound.Bind(1, id_).Bind(2, static_cast<std::int64_t>(index));
  const int rc = bound.Step();
  if (rc == SQLITE_DONE) return kErrorNoMoreItems;
  if (rc != SQLITE_ROW) return ErrorFromSqlite(rc);
  ValueEntry entry;
  const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(bound.get(), 0));
  entry.name.assign(name, static_cast<std::size_t>(sqlite3_column_bytes(bound.get(), 0)));
  entry.value = ValueFromColumns(bound.get(), 1);
  return entry;
}

}  // namespace platform::registry
