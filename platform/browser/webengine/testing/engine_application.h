#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QApplication>

namespace platform::browser::webengine::testing {

// The application of a test or benchmark process that runs the web engine, named `program`:
// offscreen unless QT_QPA_PLATFORM says otherwise, without the GPU, and without the engine's
// sandbox when running as root (the sandbox cannot start as root). The engine cannot be
// started twice in a process, so a process makes one and keeps it to its end.
std::unique_ptr<QApplication> StartEngineApplication(const std::string& program);

// Runs the event loop in 5 ms slices until `done` answers true or `timeout_ms` have passed, and
// answers whether it did: the engine works in posted steps, so a test waits on the loop.
bool SpinUntil(const std::function<bool()>& done, int timeout_ms = 10000);

}  // namespace platform::browser::webengine::testing
