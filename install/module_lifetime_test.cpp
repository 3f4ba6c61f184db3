#include "install/module_lifetime.h"

#include <gtest/gtest.h>

#include "config/named_objects.h"
#include "platform/com/guid.h"
#include "platform/sync/named_mutex.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace {

// Exit 0 when the toolbar's in-use mutex exists somewhere, 1 when it does not: what an installer
// asks before it replaces the module.
OSTRIN_TEST_CHILD(ProbeInUse) {
  return platform::sync::NamedMutex::OpenExisting(NamedObjectName(InUseMutexName())).ok() ? 0 : 1;
}

TEST(ModuleLifetime, InUseMutexMarksTheModuleLoadedForOtherProcesses) {
  testing_support::Sandbox sandbox;
  EXPECT_EQ(InUseMutexName(), "ED1274C4-9598-4DD9-9290-FFC2BD81FC7A_DllInUse");
  EXPECT_EQ(testing_support::ChildProcess::Start("ProbeInUse").Wait(), 1);

  ASSERT_TRUE(ToolbarModuleProcessAttach());
  EXPECT_TRUE(HoldsInUseMutex());
  EXPECT_EQ(platform::com::FormatGuid(BandClsid()), "{ED1274C4-9598-4DD9-9290-FFC2BD81FC7A}");
  EXPECT_EQ(testing_support::ChildProcess::Start("ProbeInUse").Wait(), 0);

  ToolbarModuleProcessDetach();
  EXPECT_FALSE(HoldsInUseMutex());
  EXPECT_EQ(testing_support::ChildProcess::Start("ProbeInUse").Wait(), 1);
}

}  // namespace
