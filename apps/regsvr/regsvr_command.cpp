#include "apps/regsvr/regsvr_command.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/base/text.h"
#include "platform/com/hresult.h"
#include "platform/com/inproc_module.h"
#include "platform/com/module_image.h"

namespace regsvr {

namespace {

using platform::com::HRESULT;

std::string Hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

// A switch is "-x" or "/x". A longer word that starts with "/" is an absolute path, not a
// switch; anything else is the module.
bool IsSwitch(const std::string& arg) {
  if (arg.size() < 2) return false;
  return arg.front() == '-' || (arg.front() == '/' && arg.size() == 2);
}

// The module is loaded by its absolute path, so that a relative argument means the file in the
// current directory and never one from the dynamic linker's search path.
std::string Absolute(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

const char* LoadFailure(HRESULT hr) {
  return hr == platform::com::kEntryPointNotFound ? "lacks a registration entry point"
                                                  : "could not be loaded";
}

bool LooksLikeSharedObject(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char magic[4] = {};
  const bool read = std::fread(magic, 1, sizeof magic, file) == sizeof magic;
  std::fclose(file);
  return read && magic[0] == 0x7f && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

}  // namespace

const char* Usage() {
  return "usage: ostrin-regsvr [/u] [/s] MODULE";
}

const char* HelpText() {
  return "usage: ostrin-regsvr [/u] [/s] MODULE\n"
         "Registers an in-process server module by calling its DllRegisterServer entry point,\n"
         "or unregisters it with /u (DllUnregisterServer). Switches may also start with '-'.\n"
         "  /u         unregister instead of register\n"
         "  /s         silent: report nothing, only the exit code tells\n"
         "  --help     show this text\n"
         "  --version  show the program's version\n"
         "Exit codes: 0 success, 1 usage, 2 the module does not load or lacks the entry point,\n"
         "3 the entry point failed.\n";
}

std::string LoadFailureReason(const std::string& path) {
  if (::access(path.c_str(), F_OK) != 0) return "no such file";
  // The loader itself faults on a cut-off shared object: ask it only about whole ones (and
  // about files that are no shared object at all, which it names).
  if (LooksLikeSharedObject(path) && !platform::com::ModuleFileFits(path)) {
    return "not a whole shared object (cut off or damaged)";
  }
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle != nullptr) {
    ::dlclose(handle);
    return "";
  }
  const char* reason = ::dlerror();
  return reason != nullptr ? reason : "the loader gave no reason";
}

std::optional<Command> ParseCommandLine(const std::vector<std::string>& args) {
  Command command;
  bool have_module = false;
  for (const std::string& arg : args) {
    if (!IsSwitch(arg)) {
      if (have_module) return std::nullopt;
      command.module = arg;
      have_module = true;
    } else if (platform::EqualsIgnoreCase(arg.substr(1), "u")) {
      command.action = Action::kUnregister;
    } else if (platform::EqualsIgnoreCase(arg.substr(1), "s")) {
      command.reporting = Reporting::kSilent;
    } else {
      return std::nullopt;
    }
  }
  if (!have_module || command.module.empty()) return std::nullopt;
  return command;
}

int Run(const Command& command, std::ostream& out, std::ostream& err) {
  const bool report = command.reporting == Reporting::kReport;
  std::unique_ptr<platform::com::InprocModule> module;
  const HRESULT loaded = platform::com::InprocModule::Load(Absolute(command.module), &module);
  if (platform::com::Failed(loaded)) {
    if (report) {
      err << "ostrin-regsvr: " << command.module << " " << LoadFailure(loaded) << " ("
          << Hex(loaded) << ")";
      if (loaded != platform::com::kEntryPointNotFound) {
        const std::string reason = LoadFailureReason(Absolute(command.module));
        if (!reason.empty()) err << ": " << reason;
      }
      err << ".\n";
    }
    return kExitLoadFailed;
  }
  const bool registering = command.action == Action::kRegister;
  const char* entry = registering ? "DllRegisterServer" : "DllUnregisterServer";
  const HRESULT hr = registering ? module->RegisterServer() : module->UnregisterServer();
  if (platform::com::Failed(hr)) {
    if (report) {
      err << "ostrin-regsvr: " << entry << " in " << command.module << " failed (" << Hex(hr)
          << ").\n";
    }
    return kExitCallFailed;
  }
  if (report) out << entry << " in " << command.module << " succeeded.\n";
  return kExitSuccess;
}

}  // namespace regsvr
