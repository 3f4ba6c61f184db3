#pragma once

#include <string>

namespace platform {

// The roots the platform keeps its state under. Each can be moved by an environment variable of
// the platform's own, so that tests and demos run in a sandbox without touching a user's data:
//
//   OSTRIN_MACHINE_DIR   machine directory: machine registry store, machine application data,
//                        machine-wide named objects, platform settings (platform.conf)
//   XDG_CONFIG_HOME      the user store lives under <it>/ostrin-platform/
//   XDG_DATA_HOME        user application data
//   XDG_RUNTIME_DIR      the user's named objects (else a per-user folder under the temp folder)
//   TMPDIR               temporary files
//
// All functions are safe to call from any thread; each call reads the environment again, so a
// test that changes a variable sees the change at once. Returned folders have no trailing "/".

// The machine directory (default: /var/lib/ostrin for a copy installed below /usr, else
// <prefix>/var/lib/ostrin for one installed below <prefix>; in the build tree, the configured
// prefix's state directory + "/lib/ostrin").
std::string MachineDir();

// The user's configuration root ($XDG_CONFIG_HOME, default ~/.config).
std::string UserConfigDir();

// The user's application data root ($XDG_DATA_HOME, default ~/.local/share).
std::string UserDataDir();

// The folder of the user's named objects ($XDG_RUNTIME_DIR/ostrin-platform, or
// <temp>/ostrin-platform-<uid>). Created with mode 0700 if missing.
std::string UserRuntimeDir();

// The folder of machine-wide named objects (<machine dir>/run, or a shared folder under the
// temp folder when the machine directory is not writable). Created world-writable if missing.
std::string GlobalRuntimeDir();

// $TMPDIR, default /tmp.
std::string TempDir();

// The user's home folder ($HOME, else the password database).
std::string HomeDir();

// Reads a platform setting from <machine dir>/platform.conf ("name=value" lines, '#' comments).
// Answers `fallback` when the file or the name is missing.
std::string PlatformSetting(const std::string& name, const std::string& fallback);

}  // namespace platform
