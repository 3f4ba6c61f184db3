#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace testing_support {

// Polls `done` every `step` until it answers true or `timeout` has passed, and answers whether
// it did, so that work that never finishes fails its test instead of hanging it. `done` is asked
// once more at the time-out.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds timeout = std::chrono::seconds(10),
             std::chrono::milliseconds step = std::chrono::milliseconds(10));

// WaitFor the file `path` to exist.
bool WaitForFile(const std::string& path,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

// WaitFor the file `path` to exist and hold `text`.
bool WaitForFileText(const std::string& path, const std::string& text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace testing_support
