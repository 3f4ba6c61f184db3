#pragma once

#include <string>
#include <vector>

#include "config/brand_configuration.h"

// What the last merge of the brand's feeds leaves behind, so that the next start of the toolbar
// need not read a long feed list only to find the brand's feeds in it again: the list file as
// the merge saw it last (its path, the file's identity, size and last-write time to the
// nanosecond) and the brand feeds it merged, kept in the user's Options key as the value
// "BrandFeedsMerged".
//
// A list file replaced since (every save of the list is an atomic replace, so a new file), or
// written in place, has another identity or time, and is merged again. Only a file that was last
// written more than two seconds before the record is recorded, so that a write in the same tick
// of the file system's clock cannot go unseen; a merge of a file just saved leaves the record to
// the next merge.
//
// Both functions: call them holding the list file's mutex; any thread; failures are silent (no
// record means a merge).

// True when the record says that `feeds` were merged into the list file at `path` as it stands.
bool BrandFeedsAlreadyMerged(const std::string& path, const std::vector<BrandFeed>& feeds);

// Records that the list file at `path`, as it stands, holds `feeds` merged.
void RecordBrandFeedsMerged(const std::string& path, const std::vector<BrandFeed>& feeds);
