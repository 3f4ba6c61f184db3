#pragma once

#include <vector>

#include "feeds/list/feed_list.h"
#include "platform/xml/document.h"

// The feed list's file format on a loaded document, apart from the file and its mutex.
//
// Reads the entries of a FeedList document into `entries`: kFailed, `entries` untouched, when the
// root is not FeedList; otherwise `entries` is cleared and filled in order, and an Entry that
// breaks the format stops the read with kFailed, keeping the entries before it. kSuccess when
// every Entry was read. (kAborted never comes from here: it is about loading the file.)
FeedListLoad ReadFeedListDocument(const platform::xml::Document& document,
                                  std::vector<CFeedListEntry>* entries);

// Fills an empty `document` with the FeedList of `entries` (Image is left out). Answers the first
// failure of the document service.
platform::Status WriteFeedListDocument(const std::vector<CFeedListEntry>& entries,
                                       platform::xml::Document* document);
