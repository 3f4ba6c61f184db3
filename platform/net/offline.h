#pragma once

#include "platform/base/result.h"

namespace platform::net {

// The browser's global "work offline" switch (not the state of the network link). It lives in
// the user's registry store, HKCU "Software\Ostrin\Platform\Browser" value "WorkOffline" (DWORD,
// non-zero = offline), so every process of the user sees the same state; the browser's menu and
// tests switch it with SetWorkOffline.

// True when the user chose to work offline; a missing or unreadable value means online. Any
// thread.
bool IsOffline();
platform::Status SetWorkOffline(bool offline);

}  // namespace platform::net
