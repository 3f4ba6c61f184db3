#pragma once

#include <cassert>
#include <optional>
#include <utility>

#include "platform/base/error.h"

namespace platform {

// [[nodiscard]] outcome of a fallible call: success, or the error number that says why not.
class [[nodiscard]] Status {
 public:
  constexpr Status() = default;
  constexpr Status(ErrorCode code) : code_(code) {}  // NOLINT: implicit from an error number

  static constexpr Status Ok() { return Status(); }

  constexpr bool ok() const { return code_ == kSuccess; }
  constexpr explicit operator bool() const { return ok(); }
  constexpr ErrorCode code() const { return code_; }

  friend constexpr bool operator==(Status a, Status b) { return a.code_ == b.code_; }

 private:
  ErrorCode code_ = kSuccess;
};

// A value or the error number that explains its absence.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit from a value
  Result(Status status) : code_(status.code()) { assert(!status.ok()); }  // NOLINT
  Result(ErrorCode code) : code_(code) { assert(code != kSuccess); }      // NOLINT

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  ErrorCode code() const { return ok() ? kSuccess : code_; }
  Status status() const { return Status(code()); }

  const T& value() const& {
    assert(ok());
    return *value_;
  }
  T& value() & {
    assert(ok());
    return *value_;
  }
  T&& value() && {
    assert(ok());
    return std::move(*value_);
  }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

 private:
  std::optional<T> value_;
  ErrorCode code_ = kSuccess;
};

}  // namespace platform
