#pragma once

#include <string>

#include "platform/base/result.h"

namespace platform::shell {

// The program name of the platform browser.
inline constexpr const char* kPlatformBrowserProgram = "ostrin-browser";

// Where the platform browser's executable is, tried in this order, first existing executable
// file wins:
//   1. the platform setting "browser_program" (platform.conf), when not empty;
//   2. beside the running executable;
//   3. <folder of the platform library>/../bin.
// Answers kErrorFileNotFound when none of them holds it. Any thread.
Result<std::string> PlatformBrowserPath();

// Starts the platform browser with `url` as its one argument (the system's own restarts of the
// browser). Does not wait for it.
Status OpenInPlatformBrowser(const std::string& url);

// Opens `url` in the user's default web browser: the program named by $BROWSER when set (its
// value is a program name or path; a ":"-separated list is tried in order), else xdg-open.
// Answers kErrorFileNotFound when no such program can be found. Does not wait for it.
Status OpenInDefaultBrowser(const std::string& url);

}  // namespace platform::shell
