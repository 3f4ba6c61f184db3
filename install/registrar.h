#pragma once

#include <vector>

#include "install/registration_script.h"
#include "platform/com/hresult.h"

// Applies a parsed registration script to the registry, and takes it back.
//
// Register runs the statements in order: a "replace" key has its whole tree deleted first and is
// then created afresh with its values; any other key is created when missing and gets its values
// set; a "delete-key" statement deletes that key's tree, quietly when it is missing. The first
// failing write stops the run and answers the registry's error as a result code
// (HResultFromError); an unknown parameter answers E_INVALIDARG before anything is written.
//
// Unregister deletes the tree of every "replace" key, last first, and touches nothing else: the
// parents of those keys stay, and so do keys the script only creates. Keys that are already
// missing count as removed; Unregister answers the first other failure but still tries every key.
//
// Threads: any; each call is a series of registry transactions, not one.
platform::com::HRESULT RegisterScript(const RegistrationScript& script,
                                      const std::vector<ScriptParameter>& parameters);
platform::com::HRESULT UnregisterScript(const RegistrationScript& script,
                                        const std::vector<ScriptParameter>& parameters);
