#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace platform::sync::testing {

using std::chrono::milliseconds;

// Multi-process tests hand each other steps through marker files in the sandbox, so that the
// objects under test never coordinate their own test.
void Touch(const std::string& path);
// Polls until `path` exists; false after `timeout`.
bool WaitForFile(const std::string& path, milliseconds timeout = milliseconds(20000));

// Polls until thread `tid` of process `pid` sleeps inside a futex call, that is, inside a wait
// on a named object; false after `timeout`.
bool WaitUntilAsleepInFutex(pid_t pid, pid_t tid, milliseconds timeout = milliseconds(20000));

}  // namespace platform::sync::testing
