#include "config/named_objects.h"

#include <chrono>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "config/named_objects_testing.h"
#include "platform/sync/named_event.h"
#include "platform/sync/named_mutex.h"
#include "testing/sandbox.h"

namespace {

using platform::sync::kWaitForever;
using platform::sync::MutexWait;
using platform::sync::NamedMutex;
using std::chrono::milliseconds;

struct SettingCase {
  const char* label;
  const char* platform_conf;  // null: no file at all
  bool terminal_server;
};

class NamedObjectsTest : public ::testing::TestWithParam<SettingCase> {
 protected:
  void SetUp() override {
    if (GetParam().platform_conf != nullptr) {
      testing_support::WriteFile(sandbox_.MachineDir() + "/platform.conf",
                                 GetParam().platform_conf);
    }
    ResetTerminalServerForTesting();
  }
  void TearDown() override { ResetTerminalServerForTesting(); }

  testing_support::Sandbox sandbox_;
};

// Which namespace CreateNamedMutex chose shows in which plain-named mutex it excludes.
TEST_P(NamedObjectsTest, TerminalServerPutsEveryNameInTheMachineNamespace) {
  const std::string name = "{8F2C11}_Options";
  EXPECT_EQ(IsTerminalServer(), GetParam().terminal_server);
  EXPECT_EQ(NamedObjectName(name), GetParam().terminal_server ? "Global\\" + name : name);

  auto mutex = CreateNamedMutex(name);
  ASSERT_TRUE(mutex);
  ASSERT_EQ(mutex->Wait(kWaitForever), MutexWait::kAcquired);
  const auto probe = [](const std::string& probed) {
    return std::async(std::launch::async,
                      [probed] { return (*NamedMutex::Create(probed))->Wait(milliseconds(0)); })
        .get();
  };
  const MutexWait held = MutexWait::kTimedOut;
  EXPECT_EQ(probe("Global\\" + name) == held, GetParam().terminal_server);
  EXPECT_EQ(probe(name) == held, !GetParam().terminal_server);
  EXPECT_TRUE(mutex->Release().ok());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NamedObjectsTest,
    ::testing::Values(SettingCase{"NoSettingsFile", nullptr, false},
                      SettingCase{"Off", "terminal_server=0\n", false},
                      SettingCase{"On", "# multi-user\nterminal_server=1\n", true},
                      SettingCase{"OnWithSpaces", "terminal_server = 1\r\n", true},
                      SettingCase{"OtherWord", "terminal_server=yes\n", false}),
    [](const auto& test_info) { return std::string(test_info.param.label); });

TEST(IsTerminalServerTest, AnswersTheFirstReadingForTheLifeOfTheProcess) {
  testing_support::Sandbox sandbox;
  const std::string conf = sandbox.MachineDir() + "/platform.conf";
  testing_support::WriteFile(conf, "terminal_server=1\n");
  ResetTerminalServerForTesting();
  EXPECT_TRUE(IsTerminalServer());
  testing_support::WriteFile(conf, "terminal_server=0\n");
  EXPECT_TRUE(IsTerminalServer());
  ResetTerminalServerForTesting();
  EXPECT_FALSE(IsTerminalServer());
}

TEST(CreateNamedMutexTest, AnswersNullWhenTheMutexCannotBeHad) {
  testing_support::Sandbox sandbox;
  ResetTerminalServerForTesting();
  EXPECT_EQ(CreateNamedMutex(""), nullptr);
  auto event = platform::sync::NamedEvent::Create("{8F2C11}_Options");
  ASSERT_TRUE(event.ok());
  EXPECT_EQ(CreateNamedMutex("{8F2C11}_Options"), nullptr) << "the name is an event's";
}

}  // namespace
