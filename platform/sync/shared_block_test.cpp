#include "platform/sync/shared_block.h"

#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/paths.h"
#include "platform/sync/named_event.h"
#include "platform/sync/named_mutex.h"
#include "platform/sync/object_name.h"
#include "platform/sync/shared_value.h"
#include "testing/sandbox.h"

namespace platform::sync {
namespace {

using std::chrono::milliseconds;

TEST(SharedBlockTest, OneNamespaceForEveryKindOfObject) {
  testing_support::Sandbox sandbox;
  auto mutex = NamedMutex::Create("{8F2C}_Options");
  ASSERT_TRUE(mutex.ok());
  EXPECT_EQ(NamedEvent::Create("{8F2C}_Options").code(), kErrorInvalidHandle);
  EXPECT_EQ(SharedValue::Create("{8F2C}_Options").code(), kErrorInvalidHandle);
  EXPECT_TRUE(NamedEvent::Create("Global\\{8F2C}_Options").ok()) << "another namespace";
  mutex->reset();
  EXPECT_TRUE(NamedEvent::Create("{8F2C}_Options").ok()) << "the mutex is gone with its handle";
}

// Like the system's kernel objects, a named object ends with its last handle: what it held
// (abandonment, signalled state, value) does not reach the next one of that name.
TEST(SharedBlockTest, NothingSurvivesTheLastHandle) {
  testing_support::Sandbox sandbox;
  {
    auto mutex = NamedMutex::Create("guard");
    auto event = NamedEvent::Create("event");
    auto value = SharedValue::Create("value");
    ASSERT_TRUE(mutex.ok() && event.ok() && value.ok());
    std::thread([&] { EXPECT_EQ((*mutex)->Wait(kWaitForever), MutexWait::kAcquired); }).join();
    (*event)->Set();
    (*value)->Store(5);
    EXPECT_EQ(NamedMutex::OpenExisting("guard").code(), kSuccess);
  }
  EXPECT_EQ(NamedMutex::OpenExisting("guard").code(), kErrorFileNotFound);
  auto mutex = NamedMutex::Create("guard");
  ASSERT_TRUE(mutex.ok());
  EXPECT_TRUE((*mutex)->created_new());
  EXPECT_EQ((*mutex)->Wait(milliseconds(0)), MutexWait::kAcquired);
  EXPECT_EQ((*NamedEvent::Create("event"))->Wait(milliseconds(0)), EventWait::kTimedOut);
  EXPECT_EQ((*SharedValue::Create("value"))->Load(), 0u);
  EXPECT_TRUE((*mutex)->Release().ok());
}

TEST(SharedBlockTest, MachineWideObjectsAreOpenToEveryUser) {
  testing_support::Sandbox sandbox;
  const mode_t old_mask = ::umask(077);
  auto mutex = NamedMutex::Create("Global\\{8F2C}_DllInUse");
  ::umask(old_mask);
  ASSERT_TRUE(mutex.ok());
  struct stat info {};
  ASSERT_EQ(::stat(LocateObject("Global\\{8F2C}_DllInUse")->path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666u);
}

// Files in a namespace folder that are not plain single-named files of ours are not objects:
// opening one must neither follow it nor rewrite what it points to.
TEST(SharedBlockTest, RefusesPlantedFilesAndUnsafeFolders) {
  testing_support::Sandbox sandbox;
  const struct {
    const char* name;
    void (*plant)(const std::string& target, const std::string& link);
  } planted[] = {
      {"linked", [](const std::string& target,
                    const std::string& link) { std::filesystem::create_symlink(target, link); }},
      {"hard", [](const std::string& target,
                  const std::string& link) { std::filesystem::create_hard_link(target, link); }},
  };
  for (const auto& file : planted) {
    const std::string victim = sandbox.Path(std::string("victim-") + file.name);
    testing_support::WriteFile(victim, "keep me");
    file.plant(victim, LocateObject(file.name)->path);
    EXPECT_EQ(NamedMutex::Create(file.name).code(), kErrorAccessDenied) << file.name;
    EXPECT_EQ(testing_support::ReadFile(victim), "keep me") << file.name;
  }

  std::filesystem::permissions(UserRuntimeDir(), std::filesystem::perms::others_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(NamedMutex::Create("anything").code(), kErrorAccessDenied);
}

}  // namespace
}  // namespace platform::sync
