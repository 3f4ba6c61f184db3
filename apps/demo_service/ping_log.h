#pragma once

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace demo_service {

// The log pings received: one line per ping, "<UTC time> <path>[?<query>]", appended to a file
// (if one was named) and kept in memory for the /log page.
//
// Only the request's path and query are recorded, as they came (still URL-encoded, so a line
// holds no space or line break); control bytes are replaced all the same. Memory keeps the most
// recent kKeptInMemory pings; the file keeps every one.
//
// Threads: Record and Lines may be called from any thread at once.
class PingLog {
 public:
  static constexpr std::size_t kKeptInMemory = 1000;

  // `path` empty: memory only. kErrorAccessDenied when the file cannot be opened for appending.
  static platform::Result<std::unique_ptr<PingLog>> Create(const std::string& path);
  ~PingLog();
  PingLog(const PingLog&) = delete;
  PingLog& operator=(const PingLog&) = delete;

  void Record(const std::string& time_text, const std::string& path, const std::string& query);
  // The lines kept in memory, oldest first.
  std::vector<std::string> Lines() const;

 private:
  explicit PingLog(std::FILE* file) : file_(file) {}

  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::deque<std::string> lines_;
};

}  // namespace demo_service
