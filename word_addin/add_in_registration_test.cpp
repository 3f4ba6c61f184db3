/*
 * Checks registration end to end by running the registration program on the add-in module in a
 * child process and reading the registry afterwards. One table of expected keys serves twice: for
 * the default values after registering, and for absence after unregistering. A stale sub key and
 * another add-in's entry are planted beforehand to show that keys are replaced whole while their
 * neighbours stay.
 */
#include "word_addin/add_in_registration.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/com/guid.h"
#include "platform/com/registration.h"
#include "platform/office/add_in_host.h"
#include "platform/registry/registry.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"
#include "word_addin/connect.h"

namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

// argv: NAME ARGS...; the registration program, its output dropped.
OSTRIN_TEST_CHILD(RegisterWithRegsvr) {
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Only standard output is dropped. dup2 gives descriptor 1 without the close-on-exec flag, so it
  // survives execv while the descriptor just opened is closed there.
  if (null < 0 || dup2(null, 1) < 0) return 121;
  // The program path takes the place of argv[0], which holds the child's name; execv needs the
  // closing null pointer.
  std::vector<char*> args{const_cast<char*>(REGSVR_PROGRAM)};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execv(REGSVR_PROGRAM, args.data());
  // Reached only when execv fails; 121 and 122 keep a failed launch apart from a successful
  // registration, which gives 0.
  return 122;
}

int RunRegsvr(const std::vector<std::string>& args) {
  return testing_support::ChildProcess::Start("RegisterWithRegsvr", args).Wait(30000);
}

// The two marker texts let the table check tell an absent key from one without a default value;
// Programmable expects the second.
std::string DefaultOf(Hive hive, const std::string& path) {
  auto key = Key::Open(hive, path, Access::kQueryValue);
  if (!key) return "<missing>";
  return key->ReadString("").value_or("<no default>");
}

// Any failure to open counts as absence, not just a missing key.
bool Exists(Hive hive, const std::string& path) {
  return Key::Open(hive, path, Access::kQueryValue).ok();
}

const std::string kClassKey = platform::com::ClassKeyPath(kConnectClsid);
const std::string kAddInKey = std::string(platform::office::kAddInsKey) + "\\GlimmetWord.CConnect";

TEST(AddInRegistration, RegsvrWritesTheClassTheProgIdsAndTheAddInEntryAndRemovesThemAgain) {
  testing_support::Sandbox sandbox;
  // Something of an older registration that must not survive, and a neighbour that must.
  ASSERT_TRUE(Key::Create(Hive::kClassesRoot, kClassKey + "\\Stale", Access::kAll));
  ASSERT_TRUE(Key::Create(Hive::kCurrentUser,
                          std::string(platform::office::kAddInsKey) + "\\Other.Addin",
                          Access::kAll));

  ASSERT_EQ(RunRegsvr({GLIMMETWORD_MODULE}), 0);
  const std::string clsid = platform::com::FormatGuid(kConnectClsid);
  struct Expected {
    Hive hive;
    std::string path;
    std::string default_value;
  };
  const Expected keys[] = {
      {Hive::kClassesRoot, "GlimmetWord.CConnect.1", "Connect Class"},
      {Hive::kClassesRoot, "GlimmetWord.CConnect.1\\CLSID", clsid},
      {Hive::kClassesRoot, "GlimmetWord.CConnect", "Connect Class"},
      {Hive::kClassesRoot, "GlimmetWord.CConnect\\CLSID", clsid},
      {Hive::kClassesRoot, "GlimmetWord.CConnect\\CurVer", "GlimmetWord.CConnect.1"},
      {Hive::kClassesRoot, kClassKey, "CConnect Class"},
      {Hive::kClassesRoot, kClassKey + "\\ProgID", "GlimmetWord.CConnect.1"},
      {Hive::kClassesRoot, kClassKey + "\\VersionIndependentProgID", "GlimmetWord.CConnect"},
      {Hive::kClassesRoot, kClassKey + "\\Programmable", "<no default>"},
      {Hive::kClassesRoot, kClassKey + "\\InprocServer32", GLIMMETWORD_MODULE},
      {Hive::kClassesRoot, kClassKey + "\\TypeLib", platform::com::FormatGuid(kConnectTypeLib)},
  };
  for (const Expected& expected : keys) {
    EXPECT_EQ(DefaultOf(expected.hive, expected.path), expected.default_value) << expected.path;
  }
  // Planted before registering; it would survive if the class key were only written over.
  EXPECT_FALSE(Exists(Hive::kClassesRoot, kClassKey + "\\Stale"));
  auto server = Key::Open(Hive::kClassesRoot, kClassKey + "\\InprocServer32", Access::kRead);
  ASSERT_TRUE(server);
  EXPECT_EQ(server->ReadString("ThreadingModel").value_or(""), "Apartment");

  auto entry = Key::Open(Hive::kCurrentUser, kAddInKey, Access::kRead);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->ReadString("FriendlyName").value_or(""), "Glimmet");
  EXPECT_EQ(entry->ReadString("Description").value_or(""), "Glimmet add-in for Word");
  std::uint32_t load_behavior = 0, command_line_safe = 0;
  EXPECT_TRUE(entry->ReadDword("LoadBehavior", &load_behavior));
  EXPECT_TRUE(entry->ReadDword("CommandLineSafe", &command_line_safe));
  EXPECT_EQ(load_behavior, 3u);
  EXPECT_EQ(command_line_safe, 1u);
  // Exactly the four values read above, so a value added to the entry must be counted here too.
  EXPECT_EQ(entry->QueryInfo()->values, 4u);

  // What the word processor reads of it.
  const auto add_ins = platform::office::ListRegisteredAddIns();
  // Two entries: this add-in, listed first, and the planted Other.Addin. The entry itself stores
  // no CLSID, so the match below shows that its name leads on to the registered class.
  ASSERT_EQ(add_ins.size(), 2u);
  EXPECT_EQ(add_ins[0].prog_id, "GlimmetWord.CConnect");
  ASSERT_TRUE(add_ins[0].clsid);
  EXPECT_EQ(*add_ins[0].clsid, kConnectClsid);

  // Registering again leaves the same registration.
  ASSERT_EQ(RunRegsvr({GLIMMETWORD_MODULE}), 0);
  EXPECT_EQ(DefaultOf(Hive::kClassesRoot, "GlimmetWord.CConnect\\CurVer"),
            "GlimmetWord.CConnect.1");

  ASSERT_EQ(RunRegsvr({"/u", GLIMMETWORD_MODULE}), 0);
  for (const Expected& expected : keys) {
    EXPECT_FALSE(Exists(expected.hive, expected.path)) << expected.path;
  }
  EXPECT_FALSE(Exists(Hive::kCurrentUser, kAddInKey));
  EXPECT_TRUE(
      Exists(Hive::kCurrentUser, std::string(platform::office::kAddInsKey) + "\\Other.Addin"));
  // The CLSID parent is shared with other classes, so removing the add-in's class must leave it.
  EXPECT_TRUE(Exists(Hive::kClassesRoot, "CLSID"));
  // Unregistering what is not there succeeds.
  EXPECT_EQ(UnregisterAddIn(), platform::com::S_OK);
}

}  // namespace
