/*
 * Exercises windows through their public calls with a real Qt application underneath: message
 * delivery, teardown, handler order, keys, drops, focus and hosted widgets. A test usually
 * installs a recording handler on a fresh frame, triggers something by message, by Qt event or by
 * a direct call, and then reads back what the handler saw. Queued work moves only while the test
 * runs the message loop or processes pending messages, so those calls decide when a check can
 * hold. Handles are kept rather than pointers wherever a window may be gone by the time of the
 * check.
 */
#include "platform/ui/window.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/drop_target.h"
#include "platform/ui/edit.h"
#include "platform/ui/qt/native_widget_host.h"
#include "platform/ui/test_support.h"

namespace platform::ui {
namespace {

using namespace std::chrono_literals;
using test::MakeFrame;
using test::RecordingHandler;
using test::ScopedWindow;

constexpr MessageId kPing = msg::kApp + 4;  // an application message passes as itself

TEST(WindowTest, PostFromAnotherThreadArrivesInOrderOnTheWindowThread) {
  RecordingHandler handler;
  std::thread::id handled_on;
  // Written and read on the window's thread when delivery works as expected, so handled_on needs
  // no lock.
  handler.answer = [&](Window&, const Message&) -> std::optional<MessageResult> {
    handled_on = std::this_thread::get_id();
    return std::nullopt;
  };
  // Declared after the handler, so it is torn down first and the handler outlives the window that
  // calls it.
  ScopedWindow window(MakeFrame(&handler));
  std::thread poster([h = window.handle()] {
    for (WParam i = 0; i < 3; ++i) EXPECT_TRUE(PostMessage(h, {kPing, i, 0}));
  });
  // Joining before the loop starts means all three posts were accepted while nothing was being
  // delivered: posting does not wait for the handler.
  poster.join();
  // Stops the test on a timeout, because the loop below indexes pings[0] to pings[2].
  ASSERT_TRUE(RunMessageLoopUntil([&] { return handler.Of(kPing).size() == 3; }, 5s));
  const auto pings = handler.Of(kPing);
  for (WParam i = 0; i < 3; ++i) EXPECT_EQ(pings[i].wparam, i);
  EXPECT_EQ(handled_on, std::this_thread::get_id());
}

TEST(WindowTest, SendFromAnotherThreadBlocksUntilHandled) {
  RecordingHandler handler;
  handler.answer = [](Window&, const Message& m) -> std::optional<MessageResult> {
    if (m.id == kPing) return static_cast<MessageResult>(m.wparam * 2);
    return std::nullopt;
  };
  ScopedWindow window(MakeFrame(&handler));
  std::atomic<bool> returned = false;
  MessageResult answer = 0;
  // answer is a plain variable: the sender writes it before setting the atomic, and this thread
  // reads it only after the join.
  std::thread sender([&, h = window.handle()] {
    answer = SendMessage(h, {kPing, 21, 0});
    returned = true;
  });
  // Nothing can handle the message while this thread runs no event loop.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(returned);
  // An EXPECT, not an ASSERT: leaving the test here would destroy a joinable std::thread, which
  // terminates the process. The handler doubles wparam, so 21 comes back as 42.
  EXPECT_TRUE(RunMessageLoopUntil([&] { return returned.load(); }, 5s));
  sender.join();
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(handler.Of(kPing).size(), 1u);
}

TEST(WindowTest, SendOnTheWindowThreadIsADirectCall) {
  RecordingHandler handler;
  handler.answer = [](Window&, const Message& m) -> std::optional<MessageResult> {
    return m.id == kPing ? std::optional<MessageResult>(7) : std::nullopt;
  };
  ScopedWindow window(MakeFrame(&handler));
  // No event loop runs in this test, so the 7 can only come from a call made straight into the
  // handler.
  EXPECT_EQ(SendMessage(window.handle(), {kPing, 0, 0}), 7);
}

TEST(WindowTest, MessagesToADestroyedWindowAreDropped) {
  RecordingHandler handler;
  Window* window = MakeFrame(&handler);
  const WindowHandle handle = window->handle();
  EXPECT_TRUE(PostMessage(handle, {kPing, 1, 0}));  // queued before the window goes
  DestroyWindow(handle);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(FindWindow(handle), nullptr);
  EXPECT_FALSE(PostMessage(handle, {kPing, 2, 0}));
  // This thread sits in join() and runs no loop, so the send must give 0 without waiting for the
  // window's thread.
  std::thread sender([handle] { EXPECT_EQ(SendMessage(handle, {kPing, 3, 0}), 0); });
  sender.join();
  // Gives the message queued before the destruction its chance to arrive; it must be discarded at
  // delivery, since the post itself had succeeded.
  ProcessPendingMessages();
  EXPECT_TRUE(handler.Of(kPing).empty());
  EXPECT_EQ(handler.Of(msg::kDestroy).size(), 1u);
}

TEST(WindowTest, DestroyingAParentDestroysItsChildrenAfterIt) {
  std::vector<int> order;
  // A local class cannot use the test's local variables, so it gets a pointer to the vector.
  struct Tracker : WindowHandler {
    std::vector<int>* order;
    std::optional<MessageResult> HandleMessage(Window& w, const Message& m) override {
      if (m.id == msg::kDestroy) order->push_back(w.id());
      return std::nullopt;
    }
  } tracker;
  tracker.order = &order;
  Window* parent = MakeFrame(&tracker);
  WindowSpec spec;
  spec.parent = parent;
  spec.id = 5;
  Window* child = CreateWindow(spec, &tracker);
  // Reusing the spec with the child as parent builds a chain: frame (id 0), child 5, grandchild 6.
  spec.parent = child;
  spec.id = 6;
  const WindowHandle grandchild = CreateWindow(spec, &tracker)->handle();
  // The grandchild is found only by the deep search; the default search stops at direct children.
  EXPECT_EQ(parent->Child(6, Window::Depth::kDeep)->handle(), grandchild);
  EXPECT_EQ(parent->Child(6), nullptr);
  EXPECT_TRUE(parent->IsAncestorOf(grandchild));
  DestroyWindow(parent->handle());
  EXPECT_EQ(order, (std::vector<int>{0, 5, 6}));
  EXPECT_FALSE(IsWindow(grandchild));
}

TEST(WindowTest, ANewerHandlerSeesMessagesFirstAndCanPassThemOn) {
  RecordingHandler own;
  own.answer = [](Window&, const Message& m) -> std::optional<MessageResult> {
    return m.id == kPing ? std::optional<MessageResult>(1) : std::nullopt;
  };
  RecordingHandler subclass;
  subclass.answer = [](Window&, const Message& m) -> std::optional<MessageResult> {
    return m.wparam == 99 ? std::optional<MessageResult>(2) : std::nullopt;
  };
  ScopedWindow window(MakeFrame(&own));
  Window* w = FindWindow(window.handle());
  w->PushHandler(&subclass);
  // The pushed handler answers wparam 99 with 2. For wparam 1 it returns nothing, so the frame's
  // own handler answers 1. Once it is removed, 99 gets 1 as well, and its record stays at two
  // messages.
  EXPECT_EQ(w->Dispatch({kPing, 99, 0}), 2);
  EXPECT_EQ(w->Dispatch({kPing, 1, 0}), 1);
  w->RemoveHandler(&subclass);
  EXPECT_EQ(w->Dispatch({kPing, 99, 0}), 1);
  EXPECT_EQ(subclass.Of(kPing).size(), 2u);
}

TEST(WindowTest, GeometryShowEnableAndSizeMessages) {
  RecordingHandler handler;
  // The rectangle is given by its edges: 110 - 10 = 100 wide and 70 - 20 = 50 high, while the
  // client rectangle starts at 0, 0.
  ScopedWindow window(MakeFrame(&handler, {10, 20, 110, 70}));
  Window* w = FindWindow(window.handle());
  EXPECT_EQ(w->ClientRect(), (Rect{0, 0, 100, 50}));
  w->SetGeometry({0, 0, 300, 40});
  EXPECT_EQ(w->Geometry().Width(), 300);
  const auto sizes = handler.Of(msg::kSize);
  ASSERT_FALSE(sizes.empty());
  // The size message carries the new width and height packed as a point in lparam.
  EXPECT_EQ(UnpackPoint(sizes.back().lparam), (Point{300, 40}));
  w->Hide();
  EXPECT_FALSE(w->IsVisible());
  w->Disable();
  EXPECT_FALSE(w->IsEnabled());
}

TEST(WindowTest, AnsweredKeysAreConsumedOthersReachTheControl) {
  ScopedWindow frame(MakeFrame());
  WindowSpec spec;
  spec.parent = FindWindow(frame.handle());
  spec.rect = {0, 0, 100, 20};
  Edit* edit = Edit::Create(spec);
  RecordingHandler keys;
  // Both the press and the release of X are answered, so the edit never gets that key; unanswered
  // keys still type, and "axb" leaves "ab".
  keys.answer = [](Window&, const Message& m) -> std::optional<MessageResult> {
    if ((m.id == msg::kKeyDown || m.id == msg::kKeyUp) && m.wparam == 'X') return 1;
    return std::nullopt;
  };
  edit->PushHandler(&keys);
  QTest::keyClicks(edit->widget(), "axb");
  EXPECT_EQ(edit->Text(), "ab");
  const auto downs = keys.Of(msg::kKeyDown);
  ASSERT_EQ(downs.size(), 3u);
  // Key messages carry the key, not the character typed: a lower-case 'a' arrives as 'A'.
  EXPECT_EQ(downs[0].wparam, static_cast<WParam>('A'));
  QTest::keyClick(edit->widget(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(keys.Of(msg::kKeyDown).back().wparam, static_cast<WParam>(key::kReturn));
  EXPECT_EQ(keys.Of(msg::kKeyDown).back().lparam, key_modifier::kControl);
  // keys is destroyed before frame, so it must leave the edit's handler chain while it still
  // exists.
  edit->RemoveHandler(&keys);
}

// Remembers the text offered on entry, because Drop is given only a point. Leaving clears it, so a
// later Drop without a new entry would report kNone.
class TextDrop : public DropTarget {
 public:
  std::string dropped;
  std::string pending;
  DropEffect DragEnter(const std::optional<std::string>& text, Point) override {
    if (!text) return DropEffect::kNone;
    pending = *text;
    return DropEffect::kCopy;
  }
  DropEffect DragOver(Point) override { return DropEffect::kCopy; }
  void DragLeave() override { pending.clear(); }
  DropEffect Drop(Point) override {
    dropped = pending;
    return dropped.empty() ? DropEffect::kNone : DropEffect::kCopy;
  }
};

TEST(DropTargetTest, DraggedPlainTextReachesTheTarget) {
  ScopedWindow frame(MakeFrame());
  Window* w = FindWindow(frame.handle());
  TextDrop target;
  ASSERT_TRUE(RegisterDropTarget(*w, &target));
  EXPECT_FALSE(RegisterDropTarget(*w, &target));  // one target per window
  QMimeData text;
  text.setText("dragged words");
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w->widget(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  // The text reaches dropped by way of the enter event sent above; without it pending would be
  // empty.
  QApplication::sendEvent(w->widget(), &drop);
  EXPECT_EQ(target.dropped, "dragged words");
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);

  // With no plain text in the data the target is handed an empty optional, answers kNone, and the
  // event must stay unaccepted.
  QMimeData image_only;
  image_only.setData("image/png", "x");
  QDragEnterEvent other(QPoint(5, 5), Qt::CopyAction, &image_only, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w->widget(), &other);
  EXPECT_FALSE(other.isAccepted());
  // Revoked before target goes out of scope, since the frame outlives it.
  RevokeDropTarget(*w);
  EXPECT_FALSE(w->widget()->acceptDrops());
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

using namespace std::chrono_literals;

TEST(FocusTest, FocusMovesBetweenFieldsAndTheParentHearsOfIt) {
  test::RecordingHandler parent;
  test::ScopedWindow frame(test::MakeFrame(&parent));
  Window* w = FindWindow(frame.handle());
  // Qt gives keyboard focus only to widgets of the active window.
  QApplication::setActiveWindow(w->widget());
  WindowSpec spec;
  spec.parent = w;
  spec.rect = {0, 0, 100, 20};
  spec.id = 13000;
  Edit* first = Edit::Create(spec);
  spec.id = 13001;
  spec.rect = {0, 30, 100, 50};
  Edit* second = Edit::Create(spec);
  first->SetFocus();
  // Focus may settle only once events are processed, so the loop runs until it has, for at most 2
  // seconds.
  ASSERT_TRUE(RunMessageLoopUntil([&] { return first->HasFocus(); }, 2s));
  EXPECT_EQ(FocusedWindow(), first->handle());
  second->SetFocus();
  ASSERT_TRUE(RunMessageLoopUntil([&] { return second->HasFocus(); }, 2s));
  EXPECT_FALSE(first->HasFocus());
  std::vector<std::pair<int, int>> notes;
  for (const Message& m : parent.Of(msg::kCommand)) {
    // Text-change notifications are left out so that only focus notifications are compared. The
    // first field must report losing focus before the second reports gaining it.
    if (CommandCode(m.wparam) != command_code::kEditChange) {
      notes.emplace_back(CommandId(m.wparam), CommandCode(m.wparam));
    }
  }
  EXPECT_EQ(notes, (std::vector<std::pair<int, int>>{{13000, command_code::kEditSetFocus},
                                                     {13000, command_code::kEditKillFocus},
                                                     {13001, command_code::kEditSetFocus}}));
}

TEST(NativeWidgetHostTest, TheHostedWidgetFillsTheHostAndGoesWithIt) {
  test::ScopedWindow frame(test::MakeFrame());
  WindowSpec spec;
  spec.parent = FindWindow(frame.handle());
  spec.rect = {10, 0, 210, 22};
  NativeWidgetHost* host = NativeWidgetHost::Create(spec);
  // The QPointer turns null when Qt deletes the label, which is how the end of the test detects
  // its deletion.
  QPointer<QLabel> page = new QLabel("content page");
  host->SetWidget(page);
  EXPECT_EQ(page->parentWidget(), host->widget());
  host->SetGeometry({10, 0, 150, 22});
  QApplication::sendPostedEvents();
  // Applies the layout now instead of waiting for the event loop. The label should then fill the
  // host: 150 - 10 = 140 by 22.
  host->widget()->layout()->activate();
  EXPECT_EQ(page->size(), QSize(140, 22));

  QWidget* taken = host->TakeWidget();
  EXPECT_EQ(taken, page.data());
  EXPECT_EQ(taken->parentWidget(), nullptr);
  // Taking the widget left it without a parent; handing it back makes the host responsible for
  // deleting it again.
  host->SetWidget(taken);
  DestroyWindow(host->handle());
  ProcessPendingMessages();
  EXPECT_TRUE(page.isNull());
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

TEST(WindowTest, AWindowWhoseWidgetQtDeletesIsGone) {
  auto* container = new QWidget;  // someone else's widget, holding our window
  test::RecordingHandler handler;
  Window* window = test::MakeFrame(&handler);
  WindowSpec spec;
  spec.parent = window;
  const WindowHandle child = CreateWindow(spec)->handle();
  const WindowHandle handle = window->handle();
  window->SetTimer(1, std::chrono::milliseconds(1));
  window->widget()->setParent(container);
  // Qt deletes child widgets with their parent, so the frame's widget goes without any
  // DestroyWindow call, and the child window must go with it.
  delete container;
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(PostMessage(handle, {msg::kApp, 0, 0}));
  DestroyWindow(handle);  // nothing left to destroy
  // The condition is never true, so the loop runs its full 20 ms, ample time for a surviving 1 ms
  // timer to fire.
  RunMessageLoopUntil([] { return false; }, std::chrono::milliseconds(20));
  EXPECT_TRUE(handler.Of(msg::kTimer).empty());
}

}  // namespace
}  // namespace platform::ui
