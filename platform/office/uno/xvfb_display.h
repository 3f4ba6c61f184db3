#pragma once

#include <optional>
#include <string>
#include <vector>

#include "testing/child_process.h"

namespace office_uno_testing {

// A virtual X display of the test's own (Xvfb on the first free display number from 90), with
// the input and picture tools of the X desktop run against it. Ended with the object.
class XvfbDisplay {
 public:
  XvfbDisplay();
  // Ends the server the way that lets it remove its socket and lock file.
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool ok() const { return display_.has_value(); }
  const std::string& error() const { return error_; }
  // ":N"
  const std::string& name() const { return *display_; }

  // Runs an X program (xdotool, import) on this display; answers its exit code.
  int Run(const std::string& program, const std::vector<std::string>& arguments) const;
  // A picture of the whole screen as a PNG file.
  bool Screenshot(const std::string& path) const;

 private:
  std::optional<testing_support::ChildProcess> server_;
  std::optional<std::string> display_;
  std::string error_;
};

}  // namespace office_uno_testing
