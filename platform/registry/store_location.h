#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/registry/store_connection.h"

namespace platform::registry {

// Whether this process must treat the store file as read-only: the file (or, while it does not
// exist, the nearest existing folder above it) is not writable for the real user, or carries no
// write permission bit at all. The second rule holds for root too, who passes access() checks.
bool IsStoreReadOnly(const std::string& file);

// How a hive's store is journaled: the user's store in WAL, the machine store so that users who
// cannot write it can still read it.
StoreConnection::Journal JournalFor(Hive hive);

// The key names leading from the store's root to the hive's root ("Software", "Classes" for the
// classes root, nothing for the others).
std::vector<std::string_view> HiveRootNames(Hive hive);

}  // namespace platform::registry
