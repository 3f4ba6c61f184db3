#pragma once

#include <stop_token>

#include "update/update_check.h"

// Fetches every file of a brand data batch and, only when all of them arrived, replaces each
// brand file atomically with its new content and stores the batch's stamp as
// LastUpdateCheckTimestamp under the Options key. A failed fetch leaves every brand file and the
// stamp as they were, so the next check announces the batch again. Answers whether the batch was
// applied. Blocks on the network; any thread. A stop requested on `stop` ends the fetches at
// once, as a failed fetch does.
bool ApplyBrandFileBatch(const BrandFileBatch& batch, std::stop_token stop = {});
