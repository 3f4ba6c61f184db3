#pragma once

#include <optional>
#include <string>

// Where the pieces of an installed copy lie as seen from the folder of a module. The install
// rules put the modules in <libdir>/ostrin, the programs in <bindir> and the brand's data files
// in <datadir>/ostrin/trevant; the relative paths between those folders are fixed when the build
// is configured, so a prefix moved as a whole still finds its parts. A module that was copied
// somewhere with the data files beside it (a setup program's layout, the run command's sandbox)
// has no brand data folder of its own. Any thread.

// The file name of the registration program, in the build tree as when installed.
inline constexpr const char* kRegistrationProgram = "ostrin-regsvr";

// The brand data folder of the install that `module_folder` belongs to, when it exists. Its
// files belong to whoever installed them (a package): registration copies them and never moves
// or changes them.
std::optional<std::string> InstalledBrandDataFolder(const std::string& module_folder);

// The registration program that the uninstall entry runs, by absolute path: the one of the
// install the module belongs to when it is there; else the running program when it is the
// registration program (a module registered from elsewhere, by the build's program); else the
// installed path anyway, so that a failing uninstall names the program it looked for.
std::string RegistrationProgramPath(const std::string& module_folder);

// Where the install log of a module in `module_folder` goes: beside the module, except for an
// installed copy, whose folders belong to the package: there the log goes to <machine dir>/log.
std::string InstallLogFolder(const std::string& module_folder);
