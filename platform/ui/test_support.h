/*
 * Gives window tests a frame to work on, a handler that logs its messages, and a guard that
 * destroys the window at scope end. Declare the handler before the guard, so that it outlives the
 * window that points to it.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace platform::ui::test {

// Records every message a window gets; answers through `answer` when set.
class RecordingHandler : public WindowHandler {
 public:
  std::vector<Message> messages;
  std::function<std::optional<MessageResult>(Window&, const Message&)> answer;

  // Records first, so `answer` already finds the current message in `messages`. Without `answer`
  // the result is nullopt, which leaves the message unanswered.
  std::optional<MessageResult> HandleMessage(Window& window, const Message& message) override {
    messages.push_back(message);
    return answer ? answer(window, message) : std::nullopt;
  }
  std::vector<Message> Of(MessageId id) const {
    std::vector<Message> found;
    for (const Message& m : messages) {
      if (m.id == id) found.push_back(m);
    }
    return found;
  }
  std::vector<int> Commands() const {
    std::vector<int> ids;
    for (const Message& m : Of(msg::kCommand)) ids.push_back(CommandId(m.wparam));
    return ids;
  }
};

// A top-level window for a test, destroyed at the end of the scope.
class ScopedWindow {
 public:
  // Reads the handle at once, so the window must not be null. Keeping no pointer means none
  // dangles if the test destroys the window earlier.
  explicit ScopedWindow(Window* window) : handle_(window->handle()) {}
  ~ScopedWindow() { DestroyWindow(handle_); }
  ScopedWindow(const ScopedWindow&) = delete;
  ScopedWindow& operator=(const ScopedWindow&) = delete;
  WindowHandle handle() const { return handle_; }

 private:
  WindowHandle handle_;
};

inline Window* MakeFrame(WindowHandler* handler = nullptr, Rect rect = {0, 0, 400, 200}) {
  WindowSpec spec;
  spec.rect = rect;
  return CreateWindow(spec, handler);
}

std::string ArtifactPath(const std::string& name);

}  // namespace platform::ui::test
