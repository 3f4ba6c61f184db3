#pragma once

#include <string>

#include "platform/com/hresult.h"

// The add-in's registration: its class with its ProgIDs under HKEY_CLASSES_ROOT
// (GlimmetWord.CConnect.1, GlimmetWord.CConnect, CLSID\{kConnectClsid} with InprocServer32,
// ProgID, VersionIndependentProgID, Programmable and TypeLib) and its entry in the word
// processor's add-in list under HKEY_CURRENT_USER (office::kAddInsKey\GlimmetWord.CConnect:
// FriendlyName, Description, LoadBehavior 3, CommandLineSafe 1).
//
// Each of these keys is replaced whole at registration and removed at unregistration; the keys
// above them stay. Errors: the first registry failure as a result code (HResultFromError);
// registration stops there. Any thread.

inline constexpr char kConnectProgId[] = "GlimmetWord.CConnect.1";
inline constexpr char kConnectVersionIndependentProgId[] = "GlimmetWord.CConnect";

// `module_path` is the absolute path of the add-in's module file.
platform::com::HRESULT RegisterAddIn(const std::string& module_path);
// Removes every key RegisterAddIn writes; S_OK also for keys that were never there.
platform::com::HRESULT UnregisterAddIn();
