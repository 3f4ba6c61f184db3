/*
 * Supplies PrintTo overloads that GoogleTest finds by argument-dependent lookup, which is why they
 * share the global namespace with the types they print.
 */
#pragma once

#include <ostream>

#include "feeds/download/download_file.h"
#include "feeds/download/file_download_queue.h"

// Readable failure messages for the queue's records in tests.
inline void PrintTo(const CFileDownloadEntry& entry, std::ostream* out) {
  *out << "{" << entry.Url << ", " << entry.Filename << ", "
       << (entry.RequireValidXmlFeed ? "feed" : "any") << ", " << entry.CopyToFilename << "}";
}

inline void PrintTo(const CFileDownloadBatch& batch, std::ostream* out) {
  *out << "Batch(" << batch.ToolbarVersion << ", " << batch.LastUpdateCheck << ")[";
  for (const CFileDownloadEntry& entry : batch.Entries) PrintTo(entry, out);
  *out << "]";
}

inline void PrintTo(QueueStatus status, std::ostream* out) {
  // The status value is the index, so the names must follow the order of the QueueStatus
  // enumerators, and a new status needs its name here too.
  static const char* const kNames[] = {"kOk", "kEmpty", "kAborted", "kFailed"};
  *out << kNames[static_cast<int>(status)];
}

inline void PrintTo(const DownloadOutcome& outcome, std::ostream* out) {
  *out << "{ok=" << outcome.ok << ", drop=" << outcome.drop << "}";
}
