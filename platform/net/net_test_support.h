#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/net/request.h"

namespace platform::net {

// Sets (or with nullopt removes) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The whole body, read in chunks of `chunk` bytes; fails the test on a read error.
inline std::string ReadBody(Request& request, std::size_t chunk = 4096) {
  std::string body;
  std::string buffer(chunk, '\0');
  for (int reads = 0; reads < 1'000'000; ++reads) {
    auto got = request.Read(buffer.data(), buffer.size());
    EXPECT_TRUE(got.ok()) << "read failed with " << got.code();
    if (!got.ok() || *got == 0) break;
    body.append(buffer.data(), *got);
  }
  return body;
}

}  // namespace platform::net
