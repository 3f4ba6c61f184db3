#pragma once

#include "update/update_check.h"

// Puts a brand data batch into the user's download queue (downloadQueue.xml of the user data
// folder), where the download worker fetches it: each file to the cache file of its address,
// copied over its brand file once the whole batch arrived, and the batch's stamp then stored as
// LastUpdateCheckTimestamp. A batch matching one already queued is not queued twice. False when
// the queue cannot be opened or written. Any thread.
bool QueueBrandFileBatch(const BrandFileBatch& batch);
