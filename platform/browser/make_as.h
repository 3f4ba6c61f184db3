#pragma once

#include <utility>

#include "platform/com/com_ptr.h"

namespace platform::browser {

// A new object of class T, held through its interface I (ComPtr does not convert between
// interface types).
template <class I, class T, class... Args>
com::ComPtr<I> MakeAs(Args&&... args) {
  return com::ComPtr<I>(new T(std::forward<Args>(args)...));
}

}  // namespace platform::browser
