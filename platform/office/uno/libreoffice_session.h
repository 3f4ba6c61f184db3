#pragma once

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <optional>
#include <string>

#include "testing/child_process.h"

namespace office_uno_testing {

// A LibreOffice of its own for one test: a fresh profile in `profile_dir`, the extension
// installed into it with unopkg, and the office started on that profile with a UNO socket on a
// free loopback port (headless, or on the X display `display`), connected from this process.
// The office inherits this process's environment, so a Sandbox made before it is the office's
// platform root too. Ending the session ends the office (asked to terminate, killed after 30 s).
//
// When a step fails, ok() is false and error() says which step and why.
class LibreOfficeSession {
 public:
  struct Options {
    std::string profile_dir;
    std::string extension;               // the .oxt to install
    std::optional<std::string> display;  // headless without one
  };

  explicit LibreOfficeSession(const Options& options);
  ~LibreOfficeSession();
  LibreOfficeSession(const LibreOfficeSession&) = delete;
  LibreOfficeSession& operator=(const LibreOfficeSession&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  const css::uno::Reference<css::uno::XComponentContext>& office() const { return office_; }
  css::uno::Reference<css::frame::XDesktop2> desktop() const;
  // Ends the office and answers its exit code (-1 when it had to be killed).
  int Terminate();

 private:
  bool InstallExtension(const Options& options);
  bool StartOffice(const Options& options);

  std::string error_;
  std::optional<testing_support::ChildProcess> process_;
  css::uno::Reference<css::uno::XComponentContext> office_;
};

// LibreOffice's program folder of this build.
std::string LibreOfficeProgramDir();

}  // namespace office_uno_testing
