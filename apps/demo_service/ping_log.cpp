/*
 * Writes each ping as one line to an optional file and to a bounded deque, both under one mutex so
 * that they keep the same order. The object owns the file from Create until its destructor closes
 * it.
 */
#include "apps/demo_service/ping_log.h"

namespace demo_service {
namespace {

std::string WithoutControlBytes(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

}  // namespace

platform::Result<std::unique_ptr<PingLog>> PingLog::Create(const std::string& path) {
  std::FILE* file = nullptr;
  if (!path.empty()) {
    // Mode "a" keeps earlier lines, and "e" (glibc) closes the descriptor on exec.
    file = std::fopen(path.c_str(), "ae");
    if (file == nullptr) return platform::kErrorAccessDenied;
  }
  return std::unique_ptr<PingLog>(new PingLog(file));
}

PingLog::~PingLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void PingLog::Record(const std::string& time_text, const std::string& path,
                     const std::string& query) {
  std::string line = time_text + " " + path;
  if (!query.empty()) line += "?" + query;
  line = WithoutControlBytes(std::move(line));
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_ != nullptr) {
    // Flushed per ping so that a test or a person reading the file sees it at once.
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }
  // Moved only now, because the file write above still reads the line.
  lines_.push_back(std::move(line));
  // One line came in, so dropping one holds the limit.
  if (lines_.size() > kKeptInMemory) lines_.pop_front();
}

std::vector<std::string> PingLog::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

}  // namespace demo_service
