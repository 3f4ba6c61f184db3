#include "platform/sync/shared_block.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/paths.h"
#include "platform/sync/named_event.h"
#include "platform/sync/named_mutex.h"
#include "platform/sync/object_name.h"
#include "platform/sync/shared_value.h"
#include "testing/child_process.h"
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

// argv: files. As another user of the machine (nobody, when the test runs as root), cuts each
// file to nothing, as anyone may do to a machine-wide object's file.
OSTRIN_TEST_CHILD(CutFilesAsAnotherUser) {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0 &&
      (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
       ::setresuid(kNobody, kNobody, kNobody) != 0)) {
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const int fd = ::open(argv[i], O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) return 3;
    ::close(fd);
  }
  return 0;
}

// Whatever another user does to a machine-wide object's file, its holders go on using the
// object, and none of them faults on memory the file no longer has.
TEST(SharedBlockTest, MachineWideObjectsSurviveTheirFilesBeingCutShort) {
  testing_support::Sandbox sandbox;
  auto mutex = NamedMutex::Create("Global\\{8F2C}_Guard");
  auto other_handle = NamedMutex::Create("Global\\{8F2C}_Guard");
  auto event = NamedEvent::Create("Global\\{8F2C}_Event");
  auto value = SharedValue::Create("Global\\{8F2C}_Value");
  ASSERT_TRUE(mutex.ok() && other_handle.ok() && event.ok() && value.ok());
  (*value)->Store(7);
  ASSERT_EQ(::chmod(sandbox.root().c_str(), 0711), 0);
  auto cutter = testing_support::ChildProcess::Start(
      "CutFilesAsAnotherUser",
      {LocateObject("Global\\{8F2C}_Guard")->path, LocateObject("Global\\{8F2C}_Event")->path,
       LocateObject("Global\\{8F2C}_Value")->path});
  ASSERT_EQ(cutter.Wait(30000), 0);

  EXPECT_EQ((*mutex)->Wait(kWaitForever), MutexWait::kAcquired);
  std::thread([&] {
    EXPECT_EQ((*other_handle)->Wait(milliseconds(0)), MutexWait::kTimedOut) << "still one mutex";
  }).join();
  EXPECT_TRUE((*mutex)->Release().ok());
  (*event)->Set();
  EXPECT_EQ((*event)->Wait(milliseconds(0)), EventWait::kSignalled);
  EXPECT_EQ((*value)->Load(), 7u);
  (*value)->Store(8);
  EXPECT_EQ((*value)->Load(), 8u);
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
