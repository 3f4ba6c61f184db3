/*
 * Gives a test its own folder tree and points environment variables at it, then puts the old
 * values back and removes the tree. The environment belongs to the whole process, so sandboxes
 * that overlap must end in reverse order, and no other thread should use the environment while one
 * starts or ends. The free functions handle whole files and find the shared and source folders.
 */
#include "testing/sandbox.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace fs = std::filesystem;

Sandbox::Sandbox()
    : saved_{{"XDG_CONFIG_HOME", false, {}},
             {"XDG_DATA_HOME", false, {}},
             {"XDG_RUNTIME_DIR", false, {}},
             {"OSTRIN_MACHINE_DIR", false, {}}} {
  std::string pattern = (fs::temp_directory_path() / "ostrin-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  // The order must match saved_, because one index picks both the variable and its folder.
  const std::string dirs[] = {ConfigDir(), DataDir(), RuntimeDir(), MachineDir()};
  for (int i = 0; i < 4; ++i) {
    fs::create_directories(dirs[i]);
    if (const char* old = std::getenv(saved_[i].name)) {
      // had tells a variable that was set but empty from one that was not set, which the
      // destructor must unset again.
      saved_[i].had = true;
      saved_[i].value = old;
    }
    ::setenv(saved_[i].name, dirs[i].c_str(), 1);
  }
  fs::permissions(RuntimeDir(), fs::perms::owner_all);
}

void Sandbox::UseOwnTempFolder() {
  // A second call would save the sandbox's own folder as the old TMPDIR and restore that at the
  // end.
  if (own_temp_) return;
  const std::string temp = Path("tmp");
  fs::create_directories(temp);
  if (const char* old = std::getenv(saved_temp_.name)) {
    saved_temp_.had = true;
    saved_temp_.value = old;
  }
  ::setenv(saved_temp_.name, temp.c_str(), 1);
  own_temp_ = true;
}

Sandbox::~Sandbox() {
  for (const auto& saved : saved_) {
    if (saved.had) {
      ::setenv(saved.name, saved.value.c_str(), 1);
    } else {
      ::unsetenv(saved.name);
    }
  }
  if (own_temp_) {
    if (saved_temp_.had) {
      ::setenv(saved_temp_.name, saved_temp_.value.c_str(), 1);
    } else {
      ::unsetenv(saved_temp_.name);
    }
  }
  if (std::getenv("OSTRIN_KEEP_SANDBOX") == nullptr) {
    // Errors go into this variable because an exception leaving a destructor would end the
    // process.
    std::error_code ignored;
    // Folders a test made read-only must become writable again to be removed.
    for (auto it = fs::recursive_directory_iterator(root_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      // A folder gets its permissions before the iterator steps into it, so even an unreadable one
      // can be entered.
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root_, ignored);
  }
}

void WriteFile(const std::string& path, const std::string& content) {
  const fs::path target(path);
  // A bare file name has no parent path, and there is no folder to create for it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string SharedDir() {
  if (const char* dir = std::getenv("OSTRIN_SHARED_DIR")) return dir;
  return SourceDir() + "/../shared";
}

std::string SourceDir() {
  // The fallback is right only when the program is started from the source folder.
  if (const char* dir = std::getenv("OSTRIN_SOURCE_DIR")) return dir;
  return fs::current_path().string();
}

}  // namespace testing_support
