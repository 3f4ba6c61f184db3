#pragma once

#include <string>
#include <vector>

#include "config/brand_configuration.h"

// Merges the brand's feeds into the feed list at `feed_list_path`, in brand order, in one
// Modify: a brand feed whose address the list already has is left as the user has it; otherwise
// it replaces the first entry of the same name (address, minutes and switch included), or is
// appended. The list is saved only when something changed, and a list file that exists but does
// not load is left untouched. A list file unchanged since it was last merged with the same feeds
// (brand_merge_record.h) is not read at all. Any thread; failures are silent.
void MergeBrandFeeds(const std::string& feed_list_path, const std::vector<BrandFeed>& feeds);

// Installs MergeBrandFeeds as the brand configuration's feed merger. Idempotent; any thread.
// The brand configuration reads its file once per process, so the merge runs once per process.
void InstallFeedListBrandMerge();
