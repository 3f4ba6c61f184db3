#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;
using platform::registry::ValueType;

struct ToolRun {
  int exit_code;
  std::string out;
  std::string err;
};

class RegToolTest : public ::testing::Test {
 protected:
  // Runs the built tool with `args`, standard input from /dev/null, and collects its output.
  ToolRun Reg(const std::vector<std::string>& args) {
    const std::string out = sandbox_.Path("reg.out");
    std::vector<std::string> sh_args = {
        "-c", "out=$1; shift; exec \"$0\" \"$@\" >\"$out\" 2>\"$out.err\" </dev/null",
        REG_TOOL_PATH, out};
    sh_args.insert(sh_args.end(), args.begin(), args.end());
    auto child = testing_support::ChildProcess::StartProgram("/bin/sh", sh_args);
    const int code = child.Wait(30000);
    return {code, testing_support::ReadFile(out), testing_support::ReadFile(out + ".err")};
  }

  platform::registry::Value Stored(Hive hive, const std::string& path, const std::string& name) {
    platform::Result<Key> key = Key::Open(hive, path, Access::kRead);
    EXPECT_TRUE(key.ok()) << path;
    if (!key.ok()) return {};
    return key->QueryValue(name).value_or({});
  }

  testing_support::Sandbox sandbox_;
};

TEST_F(RegToolTest, AddStoresTheTypedBytes) {
  const struct {
    const char* type;
    const char* data;
    ValueType stored_type;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"REG_SZ", "Trevant", ValueType::kString, {'T', 'r', 'e', 'v', 'a', 'n', 't', 0}},
      {"reg_expand_sz", "%TEMP%", ValueType::kExpandString, {'%', 'T', 'E', 'M', 'P', '%', 0}},
      {"REG_DWORD", "0x10", ValueType::kDword, {0x10, 0, 0, 0}},
      {"REG_DWORD", "4294967295", ValueType::kDword, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"REG_MULTI_SZ", "a\\0bc", ValueType::kMultiString, {'a', 0, 'b', 'c', 0, 0}},
      {"REG_BINARY", "2003000000000000", ValueType::kBinary, {0x20, 0x03, 0, 0, 0, 0, 0, 0}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.data);
    const std::string name = "V" + std::to_string(n++);
    ToolRun run =
        Reg({"add", "HKCU\\Software\\Tool", "/v", name, "/t", c.type, "/d", c.data, "/f"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    platform::registry::Value value = Stored(Hive::kCurrentUser, "Software\\Tool", name);
    EXPECT_EQ(value.type, c.stored_type);
    EXPECT_EQ(value.data, c.bytes);
  }
}

TEST_F(RegToolTest, QueryShowsKeyValuesAndSubKeys) {
  ASSERT_EQ(Reg({"add", "HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\{AB}\\InprocServer32", "/ve",
                 "/d", "/opt/band.so", "/f"})
                .exit_code,
            0);
  ASSERT_EQ(
      Reg({"add", "HKCR\\CLSID\\{AB}", "/v", "Flags", "/t", "REG_DWORD", "/d", "26"}).exit_code, 0);
  ToolRun run = Reg({"query", "HKCR\\CLSID\\{AB}"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "HKEY_CLASSES_ROOT\\CLSID\\{AB}\n"
            "    Flags    REG_DWORD    0x1a\n"
            "\n"
            "HKEY_CLASSES_ROOT\\CLSID\\{AB}\\InprocServer32\n");

  run = Reg({"query", "hklm\\software\\classes\\clsid\\{ab}\\inprocserver32", "/ve"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("    (Default)    REG_SZ    /opt/band.so\n"), std::string::npos)
      << run.out;
}

TEST_F(RegToolTest, FailuresExitWithOneAndSayWhy) {
  ASSERT_EQ(Reg({"add", "HKCU\\Software\\Tool", "/v", "Keep", "/d", "old"}).exit_code, 0);
  const struct {
    const char* label;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"missing key", {"query", "HKCU\\Software\\Nowhere"}, "not found"},
      {"missing value", {"query", "HKCU\\Software\\Tool", "/v", "Nope"}, "not found"},
      {"unknown hive", {"query", "HKXX\\Software"}, "must begin with"},
      {"no key", {"query"}, "usage"},
      {"bad dword",
       {"add", "HKCU\\Software\\Tool", "/v", "N", "/t", "REG_DWORD", "/d", "0xZZ"},
       "does not fit"},
      {"dword too big",
       {"add", "HKCU\\Software\\Tool", "/v", "N", "/t", "REG_DWORD", "/d", "4294967296"},
       "does not fit"},
      {"odd binary",
       {"add", "HKCU\\Software\\Tool", "/v", "N", "/t", "REG_BINARY", "/d", "123"},
       "does not fit"},
      {"unknown type", {"add", "HKCU\\Software\\Tool", "/v", "N", "/t", "REG_QWORDISH"}, "unknown"},
      {"overwrite declined",
       {"add", "HKCU\\Software\\Tool", "/v", "Keep", "/d", "new"},
       "not changed"},
      {"delete declined", {"delete", "HKCU\\Software\\Tool"}, "nothing was deleted"},
      {"delete a root", {"delete", "HKCU", "/f"}, "root"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun run = Reg(c.args);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const platform::registry::Value kept = Stored(Hive::kCurrentUser, "Software\\Tool", "Keep");
  EXPECT_EQ(kept.data, (std::vector<std::uint8_t>{'o', 'l', 'd', 0}));
  EXPECT_EQ(Stored(Hive::kCurrentUser, "Software\\Tool", "N").type, ValueType::kNone);
}

TEST_F(RegToolTest, DeleteRemovesValuesAndWholeKeys) {
  ASSERT_EQ(Reg({"add", "HKCU\\Software\\Tool\\Deep\\Er", "/v", "x", "/d", "1"}).exit_code, 0);
  ASSERT_EQ(Reg({"add", "HKCU\\Software\\Tool", "/v", "y", "/d", "2"}).exit_code, 0);
  ASSERT_EQ(Reg({"delete", "HKCU\\Software\\Tool", "/v", "y", "/f"}).exit_code, 0);
  EXPECT_EQ(Key::Open(Hive::kCurrentUser, "Software\\Tool", Access::kRead)->QueryValue("y").code(),
            platform::kErrorFileNotFound);
  ASSERT_EQ(Reg({"delete", "HKCU\\Software\\Tool", "/f"}).exit_code, 0);
  EXPECT_EQ(Key::Open(Hive::kCurrentUser, "Software\\Tool", Access::kRead).code(),
            platform::kErrorFileNotFound);
  EXPECT_TRUE(Key::Open(Hive::kCurrentUser, "Software", Access::kRead).ok());
}

}  // namespace
