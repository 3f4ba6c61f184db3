#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/e2e/browser_session.h"
#include "testing/sandbox.h"

// The Trevant toolbar installed into a test's sandbox as a setup program would lay it down, for
// the tests and benchmarks that run it in the real browser.

// Copies the brand's data files and the module into <sandbox>/install and answers the module's
// path there (not registered yet).
std::string LayOutInstallFolder(const testing_support::Sandbox& sandbox);

// The brand's files name the demo service at 127.0.0.1:8631, in addresses and, escaped, in the
// smart matching patterns; both are turned to a test server's port.
void PointBrandAt(const std::string& folder, int port);

// Runs the registration program with `args`; answers its exit code.
int Regsvr(const std::vector<std::string>& args);

// Marks first-run setup as done in the user's options, so a start is an ordinary one.
bool MarkSetUpDone();

// What most tests of the installed toolbar do before they start the browser: the install folder
// laid out in `sandbox`, the brand pointed at `port`, the module registered and first-run setup
// marked done, so that the browser's start is an ordinary one with the toolbar in it.
::testing::AssertionResult InstallForOrdinaryStart(const testing_support::Sandbox& sandbox,
                                                   int port);

// Clicks the toolbar's search field (the current engine's first) and waits until the band has
// the keyboard: the click arrives from the browser's event loop after its reply, and keys sent
// before it would reach whatever had the focus.
::testing::AssertionResult ClickSearchField(testing_support::BrowserSession& browser);
