#pragma once

#include <memory>
#include <string>

#include "platform/sync/named_mutex.h"

// Whether this machine is a multi-user terminal server, where the system's named objects must
// be machine-wide so that every logon shares them: the platform setting "terminal_server" is
// "1". Read on the first call and remembered for the life of the process. Any thread.
bool IsTerminalServer();

// The name under which the system creates a named object: `name` unchanged, with "Global\" in
// front when IsTerminalServer().
std::string NamedObjectName(const std::string& name);

// Creates, or opens if it exists, the mutex of NamedObjectName(name), not owned. Answers null
// when it cannot be had; callers check. Any thread.
std::unique_ptr<platform::sync::NamedMutex> CreateNamedMutex(const std::string& name);
