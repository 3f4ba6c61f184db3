#include "platform/net/offline.h"

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "testing/sandbox.h"

namespace platform::net {
namespace {

TEST(Offline, FollowsTheUserStoreValue) {
  testing_support::Sandbox sandbox;
  EXPECT_FALSE(IsOffline());  // nothing stored yet: online

  ASSERT_TRUE(SetWorkOffline(true).ok());
  EXPECT_TRUE(IsOffline());
  ASSERT_TRUE(SetWorkOffline(false).ok());
  EXPECT_FALSE(IsOffline());

  // Whoever writes the value (the browser's menu) uses the same key and any non-zero number.
  auto key = registry::Key::Open(registry::Hive::kCurrentUser,
                                 "Software\\Ostrin\\Platform\\Browser", registry::Access::kAll);
  ASSERT_TRUE(key.ok());
  ASSERT_TRUE(key->WriteDword("WorkOffline", 7).ok());
  EXPECT_TRUE(IsOffline());
  ASSERT_TRUE(key->WriteString("WorkOffline", "1").ok());  // not a DWORD: online
  EXPECT_FALSE(IsOffline());
}

}  // namespace
}  // namespace platform::net
