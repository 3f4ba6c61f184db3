#include "apps/regsvr/regsvr_command.h"

#include <limits.h>
#include <stdlib.h>

#include <cstdio>
#include <memory>

#include "platform/base/text.h"
#include "platform/com/hresult.h"
#include "platform/com/inproc_module.h"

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

}  // namespace

const char* Usage() {
  return "usage: regsvr [/u] [/s] MODULE";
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
      err << command.module << " " << LoadFailure(loaded) << " (" << Hex(loaded) << ").\n";
    }
    return kExitLoadFailed;
  }
  const bool registering = command.action == Action::kRegister;
  const char* entry = registering ? "DllRegisterServer" : "DllUnregisterServer";
  const HRESULT hr = registering ? module->RegisterServer() : module->UnregisterServer();
  if (platform::com::Failed(hr)) {
    if (report) err << entry << " in " << command.module << " failed (" << Hex(hr) << ").\n";
    return kExitCallFailed;
  }
  if (report) out << entry << " in " << command.module << " succeeded.\n";
  return kExitSuccess;
}

}  // namespace regsvr
