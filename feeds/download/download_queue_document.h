#pragma once

#include <string>
#include <string_view>

#include "feeds/download/file_download_queue.h"

// The text form of downloadQueue.xml, apart from the file and its lock (CFileDownloadQueue reads
// and writes through these). The bytes are outside input: any content is safe to parse.

// Reads `bytes` into `list`: kOk; kAborted when they are not well-formed XML (`list` untouched);
// kFailed when an Entry lacks one of its four children (`list` holds the batches before it). A
// document without FileDownloadQueue/Batch elements reads as an empty queue.
QueueStatus ParseDownloadQueue(std::string_view bytes, CFileDownloadBatchList& list);

// The document of `list` as UTF-8 text with an XML declaration; empty when it cannot be built.
std::string SerializeDownloadQueue(const CFileDownloadBatchList& list);
