#include "platform/sync/object_name.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/paths.h"
#include "platform/sync/named_mutex.h"
#include "testing/sandbox.h"

namespace platform::sync {
namespace {

using namespace std::string_literals;

// Names that must not collide or escape: separators, dot names, escapes that look like the
// escaping itself, bytes outside ASCII, a NUL, and long names that differ only at the end.
const std::vector<std::string> kTrickyNames = {
    "App_/home/u/.local/share/Vendor/app/list.xml",
    "{8F2C-11}_Options",
    "a/b",
    "a%2Fb",
    "a_b",
    ".",
    "..",
    "../../etc/passwd",
    "~",
    "%7E",
    "tab\there",
    "nul\0inside"s,
    "nul",
    "Caf\xc3\xa9",
    std::string(300, 'x'),
    std::string(300, 'x') + "y",
    std::string(119, 'x') + "%",
    std::string(1000, '/'),
};

TEST(ObjectNameTest, FileNamesStayInsideTheFolderAndNeverCollide) {
  std::set<std::string> seen;
  for (const std::string& name : kTrickyNames) {
    const std::string file = ObjectFileName(name);
    SCOPED_TRACE(file);
    EXPECT_EQ(file.find('/'), std::string::npos);
    EXPECT_EQ(file.find('\0'), std::string::npos);
    EXPECT_NE(file, ".");
    EXPECT_NE(file, "..");
    EXPECT_FALSE(file.empty());
    EXPECT_LE(file.size(), 255u);
    EXPECT_TRUE(seen.insert(file).second) << "two names share a file";
  }
}

TEST(ObjectNameTest, GlobalPrefixChoosesTheMachineNamespace) {
  testing_support::Sandbox sandbox;
  const struct {
    std::string name;
    std::string folder;
  } cases[] = {
      {"Global\\../x", GlobalRuntimeDir()},
      {"Global\\{8F2C-11}_DllInUse", GlobalRuntimeDir()},
      {"../x", UserRuntimeDir()},
      {"global\\x", UserRuntimeDir()},  // the prefix is case-sensitive, as the system's is
      {"Local\\Global\\x", UserRuntimeDir()},
  };
  for (const auto& c : cases) {
    Result<ObjectLocation> location = LocateObject(c.name);
    ASSERT_TRUE(location.ok()) << c.name;
    EXPECT_EQ(std::filesystem::path(location->path).parent_path(), c.folder) << c.name;
  }
}

TEST(ObjectNameTest, EmptyNamesAreRefused) {
  testing_support::Sandbox sandbox;
  for (const char* name : {"", "Global\\"}) {
    EXPECT_EQ(NamedMutex::Create(name).code(), kErrorInvalidParameter) << name;
  }
}

}  // namespace
}  // namespace platform::sync
