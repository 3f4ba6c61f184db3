#pragma once

#include <chrono>
#include <functional>

namespace demo_service {

// The time the service's changing content (feeds, ping stamps) is made from; injected by tests.
using Clock = std::function<std::chrono::system_clock::time_point()>;

}  // namespace demo_service
