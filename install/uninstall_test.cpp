/*
 * Tests the uninstall at two levels against a sandboxed registry and file system. The Uninstall
 * fixture plants an uninstall entry whose program records its arguments, and calls RunUninstaller
 * directly. UninstallCommand builds on it with a fake browser and a modal handler that records
 * each box and returns scripted answers, then drives RunUninstallCommand. The tests judge a run by
 * what it leaves behind: box texts, log lines, recorded arguments and calls on the browser.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "install/install_test_support.h"
#include "install/module_lifetime.h"
#include "install/uninstall_command.h"
#include "install/uninstaller.h"
#include "platform/browser/fake/fake_browser.h"
#include "platform/com/registration.h"
#include "platform/fs/file_system.h"
#include "platform/registry/registry.h"
#include "testing/wait.h"

namespace {

using testing_support::WaitForFile;

using install_testing::HasLine;
using install_testing::LogLines;
using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

// A recording program's file is read with the log reader, giving one argument per element.
std::vector<std::string> RecordedArguments(const std::string& path) {
  return LogLines(path);
}

class Uninstall : public ::testing::Test {
 protected:
  // An uninstall entry whose command runs a program (in a folder with a space) that records its
  // arguments and exits with `exit_code`.
  void WriteEntry(int exit_code) {
    const std::string program = sandbox_.Path("my tools/uninstall");
    install_testing::WriteRecordingProgram(program, record_, exit_code);
    // Both paths are quoted because both contain a space; unquoted, each would be split into two
    // words.
    command_line_ = "\"" + program + "\" /u /s \"" + sandbox_.Path("opt/a b/ostrin.so") + "\"";
    auto key = Key::Create(Hive::kLocalMachine, UninstallKeyPath(), Access::kWrite);
    ASSERT_TRUE(key.ok());
    ASSERT_TRUE(key->WriteString("UninstallString", command_line_).ok());
  }
  bool Run() {
    // The log is local to the call, so its closing line is written before Log() reads the file.
    CDebugLog log("tbuninstall.log", sandbox_.root());
    return RunUninstaller(log);
  }
  std::vector<std::string> Log() const { return LogLines(sandbox_.Path("tbuninstall.log")); }

  // Must stay ahead of record_, whose initializer calls sandbox_.Path; members are initialized in
  // the order of their declaration.
  testing_support::Sandbox sandbox_;
  std::string record_ = sandbox_.Path("arguments.txt");
  std::string command_line_;
};

// The module path has a space inside its quotes. It must arrive as one argument, without the
// quotes, while the log keeps the command line exactly as it was stored.
TEST_F(Uninstall, RunsTheEntrysCommandLineWithoutAShell) {
  WriteEntry(0);
  EXPECT_TRUE(Run());
  EXPECT_EQ(RecordedArguments(record_),
            (std::vector<std::string>{"/u", "/s", sandbox_.Path("opt/a b/ostrin.so")}));
  EXPECT_TRUE(HasLine(Log(), "Running <" + command_line_ + ">"));
  EXPECT_TRUE(HasLine(Log(), "Succeeded."));
}

// Walks through four failures in the order RunUninstaller meets them. Each step adds just enough
// to pass the check before it: no key, a key without the value, a value naming a missing program,
// and a program that exits with 3. Error 2 is the system's code for something not found.
TEST_F(Uninstall, ReportsEachWayOfFailing) {
  EXPECT_FALSE(Run());
  EXPECT_TRUE(HasLine(Log(), "Couldn't open uninstall key, error: 2"));

  ASSERT_TRUE(Key::Create(Hive::kLocalMachine, UninstallKeyPath(), Access::kWrite).ok());
  EXPECT_FALSE(Run());
  EXPECT_TRUE(HasLine(Log(), "Couldn't read UninstallString value, error: 2"));

  // The key exists by now, so Create opens it and the value is added to it.
  auto key = Key::Create(Hive::kLocalMachine, UninstallKeyPath(), Access::kWrite);
  ASSERT_TRUE(key->WriteString("UninstallString", sandbox_.Path("missing") + " /u").ok());
  EXPECT_FALSE(Run());
  EXPECT_TRUE(HasLine(Log(), "Failed, error: 2"));

  // Writes the same value again, replacing the command that named the missing program.
  WriteEntry(3);
  EXPECT_FALSE(Run());
  EXPECT_TRUE(HasLine(Log(), "regsvr failed with exit code: 3"));
}

// Adds what RunUninstallCommand needs beyond the entry: a browser to hide and quit, a program to
// restart, and answers for the boxes. SetUp writes no uninstall entry, so each test chooses its
// own.
class UninstallCommand : public Uninstall {
 protected:
  void SetUp() override {
    // The restarted browser is a program that records the address it was given.
    const std::string browser = sandbox_.Path("bin/browser");
    install_testing::WriteRecordingProgram(browser, restart_record_, 0);
    testing_support::WriteFile(sandbox_.MachineDir() + "/platform.conf",
                               "browser_program=" + browser + "\n");
    platform::browser::fake::FakeBrowser::Options options;
    options.web = std::make_shared<platform::browser::fake::FakeWeb>();
    // Stands in for the browser's bar handling: it notes each request and reports success. A test
    // can therefore tell a band that was hidden from one that was never touched.
    options.bars = [this](const platform::com::Guid& clsid,
                          platform::browser::BarVisibility visibility) {
      bars_.emplace_back(clsid, visibility);
      return platform::com::S_OK;
    };
    browser_ = platform::com::MakeObject<platform::browser::fake::FakeBrowser>(options);
    // A plain pointer; browser_ holds the reference that keeps the object alive during the test.
    context_.browser = browser_.get();
    context_.uninstall_complete_url = "http://127.0.0.1:8631/uninstall-complete";
    // The folder where Log() looks for tbuninstall.log.
    context_.log_folder = sandbox_.root();
  }
  // Answers the boxes in turn with `answers`.
  void Answer(std::vector<int> answers) {
    boxes_.answer = [answers = std::move(answers), this](const platform::ui::MessageBoxRequest&) {
      // The box being answered is already in the list, so its index is the size less one. With two
      // answers, the second box takes answers[1] and a third would get kIdCancel. The count runs
      // over the whole list, so a test that runs the command again must clear boxes_.boxes first.
      const std::size_t at = boxes_.boxes.size() - 1;
      return at < answers.size() ? answers[at] : platform::ui::kIdCancel;
    };
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes_.boxes) texts.push_back(box.text);
    return texts;
  }

  // Declared before handler_, which is given its address, so that it is built first and destroyed
  // last.
  install_testing::RecordedBoxes boxes_;
  platform::ui::ScopedModalHandler handler_{install_testing::Recorder(&boxes_)};
  platform::com::ComPtr<platform::browser::fake::FakeBrowser> browser_;
  std::vector<std::pair<platform::com::Guid, platform::browser::BarVisibility>> bars_;
  std::string restart_record_ = sandbox_.Path("restart.txt");
  UninstallCommandContext context_;
};

// The expected texts are compared whole, with the toolbar's name already filled in, so a change to
// the string resources shows up here.
const char* kConfirm = "Are you sure you want to uninstall the Trevant Toolbar?";
const char* kRestart =
    "You must restart the browser to complete the uninstallation of the Trevant Toolbar.\n\nDo "
    "you want to restart the browser now?";
// The warning's fixed part. The reason follows it after a blank line, which is why the tests
// append "\n\n" and a sentence.
const char* kFailed =
    "An error occurred during uninstallation.  Trevant Toolbar may not be completely "
    "uninstalled.";

TEST_F(UninstallCommand, AnsweredNoChangesNothing) {
  WriteEntry(0);
  Answer({platform::ui::kIdNo});
  RunUninstallCommand(context_);
  // Stops the test if the count is wrong, since the first box is indexed next.
  ASSERT_EQ(Texts(), std::vector<std::string>{kConfirm});
  const auto& box = boxes_.boxes[0];
  EXPECT_EQ(box.caption, "Trevant Toolbar");
  EXPECT_EQ(box.buttons, platform::ui::MessageBoxButtons::kYesNo);
  EXPECT_EQ(box.icon, platform::ui::MessageBoxIcon::kQuestion);
  // Shows that default button 1 of a Yes/No box is No: the buttons count from 0.
  EXPECT_EQ(box.DefaultAnswer(), platform::ui::kIdNo);
  // The program writes this file when it runs, so its absence shows that the uninstaller was not
  // started.
  EXPECT_FALSE(platform::fs::Exists(record_));
  // Only the start and end lines.
  const auto log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].starts_with("***** Log started "));
  EXPECT_TRUE(log[1].starts_with("***** Log ended "));
}

// Covers the full path: confirm, uninstall, hide the band, open the page, quit. No package is
// configured, so just two boxes appear.
TEST_F(UninstallCommand, SuccessHidesTheBandAndRestartsOnYes) {
  WriteEntry(0);
  Answer({platform::ui::kIdYes, platform::ui::kIdYes});
  RunUninstallCommand(context_);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kConfirm, kRestart}));
  ASSERT_EQ(bars_.size(), 1u);
  EXPECT_EQ(bars_[0].first, BandClsid());
  EXPECT_EQ(bars_[0].second, platform::browser::BarVisibility::kHide);
  // The restarted program runs in a process of its own and may not have written its file when the
  // command returns.
  ASSERT_TRUE(WaitForFile(restart_record_));
  // The program may still be writing its one line.
  for (int i = 0; i < 500 && RecordedArguments(restart_record_).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(RecordedArguments(restart_record_),
            std::vector<std::string>{"http://127.0.0.1:8631/uninstall-complete"});
  EXPECT_TRUE(browser_->has_quit());
}

// The band is hidden before the restart question, so a No leaves one hide request but no restart
// and no quit.
TEST_F(UninstallCommand, SuccessWithoutRestartKeepsTheBrowser) {
  WriteEntry(0);
  Answer({platform::ui::kIdYes, platform::ui::kIdNo});
  RunUninstallCommand(context_);
  EXPECT_EQ(Texts(), (std::vector<std::string>{kConfirm, kRestart}));
  EXPECT_EQ(bars_.size(), 1u);
  EXPECT_FALSE(browser_->has_quit());
  EXPECT_FALSE(platform::fs::Exists(restart_record_));
}

// Exit code 3 has to reach the user in words and the log as a number. The program is named by its
// path, without the quotes it has in the entry.
TEST_F(UninstallCommand, FailedUninstallerWarnsSayingWhatFailedAndLeavesTheBandShown) {
  WriteEntry(3);
  Answer({platform::ui::kIdYes, platform::ui::kIdOk});
  RunUninstallCommand(context_);
  ASSERT_EQ(Texts(), (std::vector<std::string>{
                         kConfirm, std::string(kFailed) + "\n\nThe uninstall program " +
                                       sandbox_.Path("my tools/uninstall") +
                                       " ended with exit code 3: the toolbar's unregistration "
                                       "failed."}));
  EXPECT_EQ(boxes_.boxes[1].icon, platform::ui::MessageBoxIcon::kWarning);
  EXPECT_EQ(boxes_.boxes[1].buttons, platform::ui::MessageBoxButtons::kOk);
  // The hide request belongs to the success ending, which a failed run does not reach.
  EXPECT_TRUE(bars_.empty());
  EXPECT_FALSE(browser_->has_quit());
  EXPECT_TRUE(HasLine(Log(), "regsvr failed with exit code: 3"));
}

// Three runs in one sandbox, each building on the registry left by the one before: a missing
// program, a registration that stays, and the same with a package named.
TEST_F(UninstallCommand, TheWarningNamesAMissingProgramAndARegistrationThatStayed) {
  auto key = Key::Create(Hive::kLocalMachine, UninstallKeyPath(), Access::kWrite);
  ASSERT_TRUE(key.ok());
  const std::string missing = sandbox_.Path("bin/ostrin-regsvr");
  ASSERT_TRUE(key->WriteString("UninstallString", "\"" + missing + "\" /u /s x.so").ok());
  Answer({platform::ui::kIdYes, platform::ui::kIdOk});
  RunUninstallCommand(context_);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1], std::string(kFailed) + "\n\nThe uninstall program " + missing +
                            " could not be started (it does not exist).");

  // The program ends well, but the band's class is still in the machine store: a user who may not
  // write it was refused without a word.
  WriteEntry(0);
  // The recording program does not touch the registry, so this key outlives the successful run
  // just as it would after a quiet refusal.
  ASSERT_TRUE(
      Key::Create(Hive::kClassesRoot, platform::com::ClassKeyPath(BandClsid()), Access::kWrite)
          .ok());
  // Starts the count of answers at the first box again.
  boxes_.boxes.clear();
  Answer({platform::ui::kIdYes, platform::ui::kIdOk});
  RunUninstallCommand(context_);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1], std::string(kFailed) +
                            "\n\nThe registration of the Trevant Toolbar for all users could not "
                            "be removed: that needs the rights of the machine's administrator.");
  EXPECT_TRUE(bars_.empty());

  // A packaged copy names the package that removes it for everyone.
  testing_support::WriteFile(sandbox_.MachineDir() + "/platform.conf", "package=ostrin\n");
  boxes_.boxes.clear();
  Answer({platform::ui::kIdYes, platform::ui::kIdOk});
  RunUninstallCommand(context_);
  ASSERT_EQ(Texts().size(), 2u);
  // The start of the warning was checked in the run before, so the added paragraph is enough here.
  EXPECT_TRUE(Texts()[1].ends_with(
      "administrator.\n\nTo remove it for every user of this computer, remove its package:\n\n"
      "    sudo apt remove ostrin"))
      << Texts()[1];
}

TEST_F(UninstallCommand, APackagedCopyTellsHowToRemoveThePackage) {
  WriteEntry(0);
  testing_support::WriteFile(sandbox_.MachineDir() + "/platform.conf", "package=ostrin\n");
  // Three boxes this time: confirmation, package notice, restart question. The No at the end means
  // that the browser program is not needed.
  Answer({platform::ui::kIdYes, platform::ui::kIdOk, platform::ui::kIdNo});
  RunUninstallCommand(context_);
  // The package's name appears twice in the notice, so each placeholder must be filled, and the
  // notice comes before the restart question.
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         kConfirm,
                         "The toolbar is no longer registered. Its program files belong to the "
                         "package \"ostrin\" and stay installed. To remove them as well, run:\n\n"
                         "    sudo apt remove ostrin",
                         kRestart}));
  EXPECT_EQ(bars_.size(), 1u);
}

}  // namespace
