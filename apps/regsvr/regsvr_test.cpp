#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/regsvr/regsvr_command.h"
#include "platform/com/registration.h"
#include "platform/com/testdata/test_interfaces.h"
#include "platform/com/testdata/truncated_module.h"
#include "platform/registry/registry.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace regsvr {
namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

// argv: NAME STDOUT-FILE STDERR-FILE ARGS...; runs the real program with its output in files.
OSTRIN_TEST_CHILD(Regsvr) {
  if (argc < 3) return 120;
  for (int i : {1, 2}) {
    const int fd = open(argv[i], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || dup2(fd, i) < 0) return 121;
  }
  std::vector<char*> args{const_cast<char*>(REGSVR_PROGRAM)};
  for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execv(REGSVR_PROGRAM, args.data());
  return 122;
}

struct Outcome {
  int exit_code;
  std::string out;
  std::string err;
};

class RegsvrTest : public ::testing::Test {
 protected:
  Outcome RunRegsvr(std::vector<std::string> args) {
    const std::string out = sandbox_.Path("stdout.txt");
    const std::string err = sandbox_.Path("stderr.txt");
    args.insert(args.begin(), {out, err});
    testing_support::ChildProcess child = testing_support::ChildProcess::Start("Regsvr", args);
    const int code = child.Wait(30000);
    return {code, testing_support::ReadFile(out), testing_support::ReadFile(err)};
  }

  static bool Registered() {
    return Key::Open(Hive::kClassesRoot,
                     platform::com::ClassKeyPath(com_test::kTestAdderClsid) + "\\InprocServer32",
                     Access::kQueryValue)
        .ok();
  }

  testing_support::Sandbox sandbox_;
};

TEST_F(RegsvrTest, RegistersAndUnregistersReportingOnStdout) {
  Outcome registered = RunRegsvr({COM_TEST_MODULE});
  EXPECT_EQ(registered.exit_code, kExitSuccess);
  EXPECT_NE(registered.out.find("DllRegisterServer"), std::string::npos) << registered.out;
  EXPECT_NE(registered.out.find("succeeded"), std::string::npos) << registered.out;
  EXPECT_EQ(registered.err, "");
  EXPECT_TRUE(Registered());

  Outcome unregistered = RunRegsvr({"/u", COM_TEST_MODULE});
  EXPECT_EQ(unregistered.exit_code, kExitSuccess);
  EXPECT_NE(unregistered.out.find("DllUnregisterServer"), std::string::npos) << unregistered.out;
  EXPECT_EQ(std::count(unregistered.out.begin(), unregistered.out.end(), '\n'), 1);
  EXPECT_FALSE(Registered());
}

TEST_F(RegsvrTest, SilentPrintsNothingEitherWay) {
  Outcome ok = RunRegsvr({"/s", COM_TEST_MODULE});
  EXPECT_EQ(ok.exit_code, kExitSuccess);
  EXPECT_TRUE(Registered());
  Outcome gone = RunRegsvr({"/U", "/S", COM_TEST_MODULE});  // as the uninstall entry runs it
  EXPECT_EQ(gone.exit_code, kExitSuccess);
  EXPECT_FALSE(Registered());
  Outcome missing = RunRegsvr({"/s", sandbox_.Path("missing.so")});
  EXPECT_EQ(missing.exit_code, kExitLoadFailed);
  for (const Outcome& o : {ok, gone, missing}) EXPECT_EQ(o.out + o.err, "");
}

TEST_F(RegsvrTest, FailuresGoToStderrWithTheResultCode) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exit_code;
    const char* code_text;
    const char* reason;  // the loader's own words, after the code
  };
  testing_support::WriteFile(sandbox_.Path("text.so"), "not a module\n");
  for (const Case& c : {
           Case{"missing file",
                {sandbox_.Path("missing.so")},
                kExitLoadFailed,
                "0x8007007E",
                "): no such file."},
           Case{"not a module",
                {sandbox_.Path("text.so")},
                kExitLoadFailed,
                "0x8007007E",
                "text.so: "},
           Case{"entry point missing",
                {COM_PARTIAL_MODULE},
                kExitLoadFailed,
                "0x8007007F",
                "lacks a registration entry point"},
       }) {
    SCOPED_TRACE(c.what);
    Outcome o = RunRegsvr(c.args);
    EXPECT_EQ(o.exit_code, c.exit_code);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("ostrin-regsvr: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find(c.code_text), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
  }

  // A truncated module does not load; it must never take the program down while loading.
  for (std::size_t cut : com_test::TruncationPoints(COM_TEST_MODULE)) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const std::string path =
        com_test::TruncatedCopy(COM_TEST_MODULE, cut, sandbox_.Path("truncated.so"));
    Outcome o = RunRegsvr({path});
    EXPECT_EQ(o.exit_code, kExitLoadFailed);
    EXPECT_NE(o.err.find("0x8007007E"), std::string::npos) << o.err;
    EXPECT_FALSE(Registered());
  }

  // The entry point itself fails: the registry store refuses writes.
  ASSERT_EQ(RunRegsvr({"/s", COM_TEST_MODULE}).exit_code, kExitSuccess);
  const std::string store = platform::registry::StoreFile(Hive::kClassesRoot);
  ASSERT_EQ(chmod(store.c_str(), 0444), 0);
  Outcome refused = RunRegsvr({"/u", COM_TEST_MODULE});
  EXPECT_EQ(refused.exit_code, kExitCallFailed);
  EXPECT_NE(refused.err.find("DllUnregisterServer"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("0x80070005"), std::string::npos) << refused.err;
  EXPECT_TRUE(Registered());
}

TEST(RegsvrCommandLine, ReadsSwitchesAndOneModule) {
  struct Case {
    std::vector<std::string> args;
    const char* module;  // nullptr: the line must be refused
    Action action;
    Reporting reporting;
  };
  for (const Case& c : {
           Case{{"m.so"}, "m.so", Action::kRegister, Reporting::kReport},
           Case{{"/u", "m.so"}, "m.so", Action::kUnregister, Reporting::kReport},
           Case{{"-S", "m.so", "/U"}, "m.so", Action::kUnregister, Reporting::kSilent},
           Case{{"/s", "/usr/lib/m.so"}, "/usr/lib/m.so", Action::kRegister, Reporting::kSilent},
           Case{{}, nullptr, {}, {}},
           Case{{"/u", "/s"}, nullptr, {}, {}},
           Case{{"/x", "m.so"}, nullptr, {}, {}},
           Case{{"-uu", "m.so"}, nullptr, {}, {}},
           Case{{"a.so", "b.so"}, nullptr, {}, {}},
           Case{{""}, nullptr, {}, {}},
       }) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const std::optional<Command> command = ParseCommandLine(c.args);
    ASSERT_EQ(command.has_value(), c.module != nullptr);
    if (!command) continue;
    EXPECT_EQ(command->module, c.module);
    EXPECT_EQ(command->action, c.action);
    EXPECT_EQ(command->reporting, c.reporting);
  }
}

}  // namespace
}  // namespace regsvr
