#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/browser/testdata/test_band_ids.h"
#include "platform/base/paths.h"

namespace test_band {

// Appends one observation to the log the tests read (nothing in the quiet mode).
inline void Record(const std::string& line) {
  if (std::getenv("OSTRIN_TEST_BAND_QUIET")) return;
  const std::filesystem::path folder = std::filesystem::path(platform::UserDataDir()) / kLogFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::ofstream(folder / kLogName, std::ios::app) << line << "\n";
}

}  // namespace test_band
