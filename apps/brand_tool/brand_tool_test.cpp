/*
 * Runs the built ostrin-brand program as a separate process and judges it by its exit status, its
 * output and the pictures it writes. RunBrandTool sends both output streams to files in the test's
 * sandbox and reads them back after the process has ended, so a ToolRun holds the complete text.
 * The tests use the trevant brand folder, either whole or as a copy with one file taken out.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include <QImage>
#include <gtest/gtest.h>

#include "platform/ui/testing/qt_application_environment.h"
#include "testing/sandbox.h"

// POSIX leaves this declaration to the program; posix_spawn below uses it to hand this process's
// environment to the tool.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

struct ToolRun {
  // Stays -1 when the tool could not be started, a value that no finished run gives.
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs ostrin-brand with `args`, its output kept in files of the sandbox.
ToolRun RunBrandTool(const testing_support::Sandbox& sandbox,
                     const std::vector<std::string>& args) {
  const std::string out = sandbox.Path("out.txt");
  const std::string err = sandbox.Path("err.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With files instead of pipes the tool can write any amount while nobody reads. O_TRUNC matters
  // because a test runs the tool several times over the same two files.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words = {OSTRIN_BRAND_PROGRAM};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `words`, so `words` must not change from here until the spawn.
  // The null pointer added next marks the end of the list.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  ToolRun run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A tool ended by a signal gets 128 plus the signal's number, so SIGKILL (9) gives 137 and
    // cannot pass for exit status 0, 1 or 2.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

std::string TrevantFolder() {
  return testing_support::SourceDir() + "/brand/trevant";
}

TEST(BrandTool, CheckAnswersCleanFindingsOrUnreadableByItsExitStatus) {
  testing_support::Sandbox sandbox;
  const ToolRun clean = RunBrandTool(sandbox, {"check", TrevantFolder()});
  EXPECT_EQ(clean.exit_code, 0) << clean.out << clean.err;
  EXPECT_NE(clean.out.find("no findings"), std::string::npos) << clean.out;

  const std::string broken = sandbox.Path("broken");
  fs::copy(TrevantFolder(), broken);
  // The engine list names this icon, so its absence should show as a finding on an icon attribute
  // in searchengines.xml.
  fs::remove(broken + "/people.ico");
  const ToolRun text = RunBrandTool(sandbox, {"check", broken});
  EXPECT_EQ(text.exit_code, 1);
  EXPECT_NE(text.out.find("searchengines.xml:"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("fix: "), std::string::npos) << text.out;
  const ToolRun json = RunBrandTool(sandbox, {"check", "--json", broken});
  EXPECT_EQ(json.exit_code, 1);
  EXPECT_NE(json.out.find("\"file\": \"searchengines.xml\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"attribute\": \"icon\""), std::string::npos) << json.out;

  // No shell is involved, so the name with its spaces reaches the tool as one argument.
  const ToolRun missing = RunBrandTool(sandbox, {"check", sandbox.Path("no brand here")});
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_NE(missing.err.find("cannot check"), std::string::npos) << missing.err;
}

TEST(BrandTool, HelpAndVersionGoToStandardOutput) {
  testing_support::Sandbox sandbox;
  const ToolRun help = RunBrandTool(sandbox, {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("ostrin-brand check"), std::string::npos);
  const ToolRun version = RunBrandTool(sandbox, {"--version"});
  EXPECT_EQ(version.exit_code, 0);
  // rfind from position 0 can match only at the very start, which makes this a starts-with test.
  EXPECT_EQ(version.out.rfind("ostrin-brand ", 0), 0u) << version.out;
  const ToolRun wrong = RunBrandTool(sandbox, {"frobnicate"});
  EXPECT_EQ(wrong.exit_code, 2);
  EXPECT_NE(wrong.err.find("unknown command"), std::string::npos);
}

TEST(BrandTool, PreviewPicturesTheToolbarAndItsMenusAndLeavesNothingBehind) {
  testing_support::Sandbox sandbox;
  // Temporary folders now go under the sandbox's tmp, where the loop at the end looks for
  // leftovers.
  sandbox.UseOwnTempFolder();
  const std::string out = platform::ui::testing::ArtifactsDir() + "/brand-preview";
  // Pictures from an earlier run would otherwise satisfy the checks below.
  fs::remove_all(out);
  const ToolRun run = RunBrandTool(sandbox, {"preview", TrevantFolder(), out});
  // Ends the test here on failure, since every picture check below would then fail for the same
  // reason.
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* name :
       {"toolbar-1x.png", "toolbar-2x.png", "logo-menu.png", "engine-menu.png", "engine-web.png",
        "engine-images.png", "engine-news.png", "engine-people.png", "engine-answers.png"}) {
    EXPECT_NE(run.out.find(out + "/" + name), std::string::npos) << name;
    EXPECT_FALSE(QImage(QString::fromStdString(out + "/" + name)).isNull()) << name;
  }
  const QImage one(QString::fromStdString(out + "/toolbar-1x.png"));
  const QImage two(QString::fromStdString(out + "/toolbar-2x.png"));
  // Both bands are cut out at unscaled size times scale, so the second must have exactly twice the
  // pixels each way.
  EXPECT_EQ(two.width(), 2 * one.width());
  EXPECT_EQ(two.height(), 2 * one.height());
  // Each engine brings its own fields: the pictures differ.
  EXPECT_NE(QImage(QString::fromStdString(out + "/engine-web.png")),
            QImage(QString::fromStdString(out + "/engine-people.png")));
  // The menus are drawn into their pictures, below the band.
  EXPECT_GT(QImage(QString::fromStdString(out + "/logo-menu.png")).height(), one.height());
  for (const auto& entry : fs::directory_iterator(sandbox.Path("tmp"))) {
    ADD_FAILURE() << "left behind: " << entry.path();
  }
}

}  // namespace
