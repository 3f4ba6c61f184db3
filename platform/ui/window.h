#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/message.h"

class QWidget;

namespace platform::ui {

class Cursor;
class Window;

// The message procedure of a window. Handlers are kept in a chain: the newest first; one that
// answers nothing passes the message on to the next and finally to the window's own default
// processing. Not owned by the window: a handler must stay alive until it has received
// msg::kDestroy, which is the last message it gets, or until it is removed.
class WindowHandler {
 public:
  virtual ~WindowHandler() = default;
  virtual std::optional<MessageResult> HandleMessage(Window& window, const Message& message) = 0;
};

enum class Visibility { kVisible, kHidden };
enum class Enablement { kEnabled, kDisabled };

struct WindowSpec {
  Window* parent = nullptr;  // none: a top-level window
  Rect rect;                 // in the parent's client coordinates (screen for top-level)
  int id = 0;                // control id, unique among siblings by convention
  std::string text;
  // The widget's object name, by which automation of the browser finds the window ("": none).
  std::string automation_name;
  Visibility visibility = Visibility::kVisible;
  Enablement enablement = Enablement::kEnabled;
};

// A window of the window system. Windows belong to the thread that runs the application's event
// loop (the GUI thread): every member is for that thread only, except where said. A window
// owns its children; the window system owns every window, and a window object is deleted when
// the window is destroyed (DestroyWindow, or its parent's destruction), after which its handle
// finds nothing. Keep handles, not pointers, across anything that may destroy windows. A window
// whose widget Qt deletes (because a widget of someone else's that holds it goes) is gone at once,
// without msg::kDestroy.
class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  WindowHandle handle() const { return handle_; }
  int id() const { return id_; }
  Window* Parent() const { return parent_; }
  std::vector<Window*> Children() const;
  // The first child (direct, or deeper when `deep`) with the control id; nullptr if none.
  enum class Depth { kDirect, kDeep };
  Window* Child(int id, Depth depth = Depth::kDirect) const;
  template <typename T>
  T* ChildAs(int id, Depth depth = Depth::kDirect) const {
    return dynamic_cast<T*>(Child(id, depth));
  }
  bool IsAncestorOf(WindowHandle other) const;  // also true for the window itself

  void SetGeometry(const Rect& rect);  // in the parent's client coordinates
  Rect Geometry() const;
  Rect ClientRect() const;  // origin 0, 0
  Point ClientToScreen(Point point) const;
  Point ScreenToClient(Point point) const;

  void Show();
  void Hide();
  bool IsVisible() const;  // shown itself, whatever its ancestors
  void Enable();
  void Disable();
  bool IsEnabled() const;
  void SetFocus();
  bool HasFocus() const;  // the focus is in this window (or a part of it, such as a combo's edit)

  virtual void SetText(std::string_view text);
  virtual std::string Text() const;

  void SetCursor(const Cursor& cursor);  // the pointer shape over this window

  // Timers fire as msg::kTimer with the id, on this window's thread, while the event loop runs.
  // They follow platform::time::CurrentClock(): with a ManualClock they fire when the clock has
  // been advanced past their due time. A timer that fell behind by several periods fires once,
  // and its next period starts from that firing. Setting an existing id restarts it.
  void SetTimer(std::uintptr_t timer_id, std::chrono::milliseconds interval);
  bool KillTimer(std::uintptr_t timer_id);  // false: no such timer

  void PushHandler(WindowHandler* handler);
  void RemoveHandler(WindowHandler* handler);

  // Runs the handler chain and the default processing now, on this thread.
  MessageResult Dispatch(const Message& message);

  QWidget* widget() const { return widget_; }  // the backend's widget (Qt code only)

 protected:
  // `widget` becomes this window's own; it is deleted when the window is destroyed.
  Window(const WindowSpec& spec, QWidget* widget);
  // Registers the window (handle, parent link); called by the creating factory once built.
  static void Register(Window* window);
  // What a message does when no handler answered it.
  virtual MessageResult DefaultProcessing(const Message& message);
  // Sends a command or a notification to the parent (or the owner set by the control).
  MessageResult NotifyParentCommand(int code);
  MessageResult NotifyParent(NotifyHeader& header);
  virtual WindowHandle NotificationTarget() const;

 private:
  friend class WindowRegistry;
  friend void DestroyWindow(WindowHandle handle);

  WindowHandle handle_ = WindowHandle::kNone;
  int id_ = 0;
  Window* parent_ = nullptr;
  QWidget* widget_ = nullptr;
  std::vector<Window*> children_;
  std::vector<WindowHandler*> handlers_;
  bool destroying_ = false;
};

// A plain window (a frame for other windows, a message target, an invisible receiver).
Window* CreateWindow(const WindowSpec& spec, WindowHandler* handler = nullptr);

// The window of a handle, nullptr when there is none (never was, or destroyed). GUI thread.
Window* FindWindow(WindowHandle handle);
template <typename T>
T* FindWindowAs(WindowHandle handle) {
  return dynamic_cast<T*>(FindWindow(handle));
}
// True while the handle names a window. Any thread.
bool IsWindow(WindowHandle handle);
// Destroys the window and its children (children get msg::kDestroy after their parent). A
// handle that names nothing is ignored. GUI thread.
void DestroyWindow(WindowHandle handle);

// Queues a message for the window; any thread. Answers false (and drops the message) when the
// handle names no window; a message whose window is destroyed before it is handled is dropped.
// Messages to one window are handled in the order posted.
bool PostMessage(WindowHandle handle, const Message& message);

// Handles a message and answers its result. On the window's thread the handler runs directly;
// from another thread the call blocks until the window's thread has handled it. Answers 0 when
// the window does not exist or is destroyed before the message is handled. A thread blocked here
// handles nothing itself, so two threads must not send to each other's windows at once.
MessageResult SendMessage(WindowHandle handle, const Message& message);

// The window with the keyboard focus (or the window a focused part belongs to), or kNone.
WindowHandle FocusedWindow();

// Runs the event loop of the GUI thread until `done` answers true (checked after every batch of
// events) or `timeout` of real time has passed; answers whether `done` became true.
bool RunMessageLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
// Handles what is waiting (posted messages, due timers, input), and what those handlers post in
// turn, for at most kPendingWorkMs of real time, and returns.
inline constexpr int kPendingWorkMs = 20;
void ProcessPendingMessages();

// The platform's metrics: the height of one menu item, and the primary screen's size.
int MenuItemHeight();
int ScreenHeight();
int ScreenWidth();

// Whether a key (key:: codes kShift, kControl, kAlt) is held now.
bool IsKeyDown(int key_code);

}  // namespace platform::ui
