#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/registry/store_connection.h"

namespace platform::registry {

// What the implementation files of Key share: construction, the handle's store connection and
// the key-tree lookups every operation starts with.
class KeyAccess {
 public:
  static constexpr std::int64_t kRootId = 1;

  static Key Make(Hive hive, std::string file, std::int64_t id, std::string path, Access access,
                  bool read_only) {
    return Key(hive, std::move(file), id, std::move(path), access, read_only);
  }
  static std::int64_t Id(const Key& key) { return key.id_; }
  static const std::string& File(const Key& key) { return key.store_file_; }
  static bool ReadOnly(const Key& key) { return key.read_only_; }

  // The calling thread's connection for `key`; for kWrite also the check that the store is
  // writable (5). A store without schema answers 1018: the key cannot be in it any more.
  static Result<StoreConnection*> Connection(const Key& key, StoreConnection::Mode mode);
};

// Whether the key row still exists (false also on a failed query, with `error` set).
Result<bool> KeyExists(StoreConnection& connection, std::int64_t id);
// The id of the direct sub key `name` of `parent`; 2 when there is none.
Result<std::int64_t> FindSubKey(StoreConnection& connection, std::int64_t parent,
                                std::string_view name);
// Follows `names` down from `start`; 2 when one is missing.
Result<std::int64_t> WalkKeys(StoreConnection& connection, std::int64_t start,
                              const std::vector<std::string_view>& names);
// 2 becomes 1018 when `start` itself has gone meanwhile.
ErrorCode MissingOrDeleted(StoreConnection& connection, std::int64_t start, ErrorCode code);

bool WantsWrite(Access access);

}  // namespace platform::registry
