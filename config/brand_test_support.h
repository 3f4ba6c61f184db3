#pragma once

#include <string>

#include "config/data_folders.h"
#include "testing/sandbox.h"

// A sandbox whose user data folder exists, with brand files written into it by the test.
class BrandSandbox {
 public:
  BrandSandbox() : folder_(UserDataFolder().value_or("")) {}

  const std::string& folder() const { return folder_; }
  void Write(const std::string& name, const std::string& content) const {
    testing_support::WriteFile(folder_ + name, content);
  }
  // settings.xml made of `body` inside a root element carrying `root_attributes`.
  void WriteSettings(const std::string& body, const std::string& root_attributes = "") const {
    Write("settings.xml", "<settings " + root_attributes + ">" + body + "</settings>");
  }

 private:
  testing_support::Sandbox sandbox_;
  std::string folder_;
};
