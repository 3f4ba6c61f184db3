#pragma once

// A sandbox whose user data folder holds the Trevant brand as installed, read into a brand
// configuration and options of the test's own.

#include <filesystem>
#include <memory>
#include <string>

#include "config/brand_configuration.h"
#include "config/data_folders.h"
#include "config/options.h"
#include "testing/sandbox.h"

class TrevantSandbox {
 public:
  TrevantSandbox() : folder_(UserDataFolder().value_or("")) {
    std::filesystem::create_directories(folder_);
    std::filesystem::copy(testing_support::SourceDir() + "/brand/trevant", folder_,
                          std::filesystem::copy_options::recursive);
  }
  // Reads the brand (after any file the test replaced) into brand() and options().
  void Read() {
    brand_ = std::make_unique<BrandConfiguration>(folder_);
    brand_->Read(options_);
  }
  const std::string& folder() const { return folder_; }
  std::string Path(const std::string& name) const { return folder_ + name; }
  const BrandConfiguration& brand() const { return *brand_; }
  UserOptions& options() { return options_; }

 private:
  testing_support::Sandbox sandbox_;
  std::string folder_;
  UserOptions options_;
  std::unique_ptr<BrandConfiguration> brand_;
};

// feedlist.xml with one entry per (url, name, ttl, disabled).
struct FeedRow {
  std::string url;
  std::string name;
  int ttl = 30;
  bool disabled = false;
};
inline std::string FeedListXml(const std::initializer_list<FeedRow>& rows) {
  std::string xml = "<?xml version=\"1.0\"?><FeedList>";
  for (const FeedRow& row : rows) {
    xml += "<Entry><Url>" + row.url + "</Url><Name>" + row.name + "</Name><TimeToLive>" +
           std::to_string(row.ttl) + "</TimeToLive><Disabled>" + (row.disabled ? "true" : "false") +
           "</Disabled></Entry>";
  }
  return xml + "</FeedList>";
}
