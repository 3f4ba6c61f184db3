#pragma once

#include <string>

namespace testing_support {

// A temporary platform root for one test: a fresh folder with the user configuration, user data,
// runtime and machine folders inside, and the platform's environment variables pointed at them
// for as long as the object lives (child processes started meanwhile inherit them). The folder
// is removed at the end unless OSTRIN_KEEP_SANDBOX is set.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  std::string MachineDir() const { return Path("machine"); }
  std::string ConfigDir() const { return Path("config"); }
  std::string DataDir() const { return Path("data"); }
  std::string RuntimeDir() const { return Path("runtime"); }
  // Points TMPDIR at a folder of the sandbox too, until the sandbox ends: for tests that look at
  // what the code leaves in the temporary folder, which tests running at the same time share.
  void UseOwnTempFolder();

 private:
  std::string root_;
  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  Saved saved_[4];
  Saved saved_temp_{"TMPDIR", false, {}};
  bool own_temp_ = false;
};

// Writes `content` to `path`, creating folders on the way; throws on failure.
void WriteFile(const std::string& path, const std::string& content);
// Reads a whole file; throws when it cannot be read.
std::string ReadFile(const std::string& path);
// The shared read-only folder beside the repository (corpus of real documents).
std::string SharedDir();
// The repository's source folder.
std::string SourceDir();

}  // namespace testing_support
