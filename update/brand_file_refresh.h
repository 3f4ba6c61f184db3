#pragma once

#include <stop_token>

#include "update/update_check.h"

// Fetches every file of a brand data batch and, only when all of them arrived and each is fit to
// be a brand file (its target a brand file of the user data folder, IsBrandFileName; well-formed
// XML for .xml and .xslt targets, as the download worker checks them), replaces each brand file
// atomically with its new content and stores the batch's stamp as LastUpdateCheckTimestamp
// under the Options key. A failed fetch or an unfit file leaves every brand file and the stamp as
// they were, so the next check announces the batch again. Answers whether the batch was
// applied. Blocks on the network; any thread. A stop requested on `stop` ends the fetches at
// once, as a failed fetch does.
bool ApplyBrandFileBatch(const BrandFileBatch& batch, const std::string& user_data_folder,
                         std::stop_token stop = {});
