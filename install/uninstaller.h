#pragma once

#include <string>

#include "install/debug_log.h"

// Runs the command line of the toolbar's uninstall entry (UninstallString of
// HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\<string 4100>) as a program, split
// by the platform's command-line rule and never through a shell, and waits for it without a
// time-out: the calling window is blocked until the uninstaller ends. True when it exited with 0.
// Every outcome is logged; on failure `failure` (when given) says in a sentence what failed, for
// the person who asked. One thread at a time.
bool RunUninstaller(CDebugLog& log, std::string* failure = nullptr);

// The uninstall entry's key path under HKEY_LOCAL_MACHINE.
const char* UninstallKeyPath();
