/*
 * Finds the toolbar's uninstall entry, starts its command line and turns the result into a bool, a
 * log line and a sentence for the user. RunUninstaller goes through open, read, start and wait in
 * that order and leaves at the first that fails. ErrorWords and ExitWords supply the reason in
 * that sentence, and Fail stores it; the log gets the bare number instead.
 */
#include "install/uninstaller.h"

#include <string>

#include "platform/registry/registry.h"
#include "platform/shell/process.h"
#include "resources/ostrin/strings.h"

namespace {

// A key path of the uninstall list needs the toolbar identifier; it is fixed for every build.
const std::string& KeyPath() {
  // Built on the first call and kept until the process ends, so the pointer that UninstallKeyPath
  // returns stays valid.
  static const std::string path =
      std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") +
      resources::ostrin::ResourceString(resources::ostrin::kIdsProductWord);
  return path;
}

// Gives the common codes a phrase that fits inside brackets; another code, say 87, becomes "error
// 87".
std::string ErrorWords(platform::ErrorCode code) {
  switch (code) {
    case platform::kErrorFileNotFound:
    case platform::kErrorPathNotFound:
      return "it does not exist";
    case platform::kErrorAccessDenied:
      return "access is denied";
    default:
      return "error " + std::to_string(code);
  }
}

// What the registration program's exit codes mean.
std::string ExitWords(int exit_code) {
  switch (exit_code) {
    case 1:
      return "its command line was not understood";
    case 2:
      return "the toolbar's module could not be loaded";
    case 3:
      return "the toolbar's unregistration failed";
    default:
      return "it failed";
  }
}

// Returns false so that a failing step can store its sentence and leave in one statement. Callers
// that want no sentence pass null, and the text is dropped.
bool Fail(std::string* failure, std::string text) {
  if (failure != nullptr) *failure = std::move(text);
  return false;
}

}  // namespace

const char* UninstallKeyPath() {
  return KeyPath().c_str();
}

bool RunUninstaller(CDebugLog& log, std::string* failure) {
  using platform::registry::Key;
  auto key = Key::Open(platform::registry::Hive::kLocalMachine, KeyPath(),
                       platform::registry::Access::kQueryValue);
  if (!key) {
    log.Log("Couldn't open uninstall key, error: %ld", static_cast<long>(key.code()));
    return Fail(failure, "The toolbar's uninstall entry could not be read (" +
                             ErrorWords(key.code()) + ").");
  }
  auto command_line = key->ReadString("UninstallString");
  if (!command_line) {
    log.Log("Couldn't read UninstallString value, error: %ld",
            static_cast<long>(command_line.code()));
    return Fail(failure, "The toolbar's uninstall entry has no command to run (" +
                             ErrorWords(command_line.code()) + ").");
  }
  // Split here just to name the program in the messages; the process is started from the whole
  // command line. An empty line gives no words, and front() must not be called then.
  const auto words = platform::shell::SplitCommandLine(*command_line);
  const std::string program = words.empty() ? std::string() : words.front();
  log.Log("Running <%s>", command_line->c_str());
  auto process = platform::shell::Process::StartCommandLine(*command_line);
  if (!process) {
    log.Log("Failed, error: %lu", static_cast<unsigned long>(process.code()));
    return Fail(failure, "The uninstall program " + program + " could not be started (" +
                             ErrorWords(process.code()) + ").");
  }
  auto exit_code = process->Wait();
  if (!exit_code) {
    log.Log("Failed, error: %lu", static_cast<unsigned long>(exit_code.code()));
    return Fail(failure, "The uninstall program " + program + " could not be waited for (" +
                             ErrorWords(exit_code.code()) + ").");
  }
  if (*exit_code == 0) {
    log.Log("Succeeded.");
    return true;
  }
  // A program that ran but did not return 0. Code 3 reads "ended with exit code 3: the toolbar's
  // unregistration failed."; a code without a phrase, such as 7, ends in "it failed."
  log.Log("regsvr failed with exit code: %lu", static_cast<unsigned long>(*exit_code));
  return Fail(failure, "The uninstall program " + program + " ended with exit code " +
                           std::to_string(*exit_code) + ": " + ExitWords(*exit_code) + ".");
}
