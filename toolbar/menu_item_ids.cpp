/*
 * Hands out an item's own commandId when that is not zero, otherwise the next free number,
 * remembered by the item's address.
 */
#include "toolbar/menu_item_ids.h"

#include <map>
#include <mutex>

#include "toolbar/search_bar.h"

int AddressItemId(const MenuItem& item) {
  if (item.commandId != 0) return static_cast<int>(item.commandId);
  static std::mutex mutex;
  static std::map<const MenuItem*, int> ids;
  static int next_id = kFirstMenuItemId;
  std::lock_guard lock(mutex);
  auto [at, added] = ids.try_emplace(&item, next_id);
  if (added) ++next_id;
  return at->second;
}
