/*
 * Tests the command bars through the interfaces an add-in uses, with a FakeApplication as the host
 * that owns the bars and raises the clicks. The fixture adds buttons and connects RecordingSink
 * objects, which write what they hear to one log. Tests compare that log to see who heard a click
 * and in what order, and use a flag set by the sink's destructor to see when the last reference
 * was released.
 */
#include "platform/office/command_bar_collection.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/office/application.h"
#include "platform/office/fake/fake_office.h"

namespace platform::office {
namespace {

using com::ComPtr;

// Records which button each click came from; may run an action inside the click.
class RecordingSink : public com::Object<CommandBarButtonEvents> {
 public:
  // `destroyed` may be null. Otherwise it must outlive the sink: the fixture's application holds
  // connected sinks beyond the test body, so a test that passes a local variable must have the
  // sink released before it returns.
  RecordingSink(std::vector<std::string>* log, std::string name, bool* destroyed = nullptr)
      : log_(log), name_(std::move(name)), destroyed_(destroyed) {}
  ~RecordingSink() override {
    if (destroyed_) *destroyed_ = true;
  }

  void Click(CommandBarButton* button, bool* cancel_default) override {
    // The result of GetCaption is ignored on purpose. On a deleted button the call fails and
    // leaves the text empty, so the entry reads "second:" with nothing after the colon.
    std::string caption;
    (void)button->GetCaption(&caption);
    log_->push_back(name_ + ":" + caption + (*cancel_default ? ":cancelled" : ""));
    // Runs after the entry is written, so the log shows the caption as it was before the action
    // changed anything.
    if (during_click) during_click();
  }

  std::function<void()> during_click;

 private:
  std::vector<std::string>* log_;
  std::string name_;
  bool* destroyed_;
};

class CommandBarCollectionTest : public ::testing::Test {
 protected:
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed lookup
  // therefore does not stop the helper, and `bar_name` must be one of the fixture's three bars.
  ComPtr<CommandBarButton> AddButton(std::string_view bar_name, std::string_view caption,
                                     std::string_view tag) {
    ComPtr<CommandBar> bar;
    ComPtr<CommandBarControls> controls;
    ComPtr<CommandBarButton> button;
    EXPECT_EQ(app_->bars().GetBar(bar_name, &bar), com::S_OK);
    EXPECT_EQ(bar->GetControls(&controls), com::S_OK);
    EXPECT_EQ(controls->AddButton(ControlPersistence::kTemporary, &button), com::S_OK);
    EXPECT_EQ(button->SetCaption(caption), com::S_OK);
    EXPECT_EQ(button->SetTag(tag), com::S_OK);
    return button;
  }
  // The local reference to the sink ends with this function, leaving the button's connection as
  // the holder. That is why the `destroyed` flag turns true as soon as the connection is dropped.
  std::uint32_t Connect(CommandBarButton* button, const std::string& name,
                        bool* destroyed = nullptr) {
    std::uint32_t cookie = 0;
    auto sink = com::MakeObject<RecordingSink>(&log_, name, destroyed);
    EXPECT_EQ(button->Advise(sink.get(), &cookie), com::S_OK);
    EXPECT_NE(cookie, 0u);
    return cookie;
  }

  ComPtr<fake::FakeApplication> app_ =
      com::MakeObject<fake::FakeApplication>(std::vector<std::string>{"Text", "Lists", "Fields"});
  // Declared after app_ and so destroyed before it. Sinks still connected at that point do not
  // touch the log in their destructor.
  std::vector<std::string> log_;
};

TEST_F(CommandBarCollectionTest, BarsAreFoundByNameWithoutCaseAndUnknownNamesFail) {
  ComPtr<CommandBar> bar;
  ASSERT_EQ(app_->bars().GetBar("lists", &bar), com::S_OK);
  std::string name;
  EXPECT_EQ(bar->GetName(&name), com::S_OK);
  EXPECT_EQ(name, "Lists");
  // `bar` still holds "Lists" from the first lookup, so the check that it is empty proves that a
  // failed GetBar clears its out parameter.
  EXPECT_EQ(app_->bars().GetBar("Tables", &bar), com::E_INVALIDARG);
  EXPECT_FALSE(bar);
  // Adding a bar that exists answers the same bar instead of a second one.
  EXPECT_EQ(app_->bars().AddBar("TEXT").get(), app_->bars().AddBar("Text").get());
  EXPECT_EQ(app_->bars().BarNames(), (std::vector<std::string>{"Text", "Lists", "Fields"}));
}

TEST_F(CommandBarCollectionTest, ButtonsKeepTheirStateAndDeletedOnesAreGoneForEveryCall) {
  // A neighbour that must survive: deleting the other button has to leave exactly this one on the
  // bar.
  AddButton("Text", "Cut", "");
  auto button = AddButton("Text", "&Look up", "maker::lookup");
  EXPECT_EQ(button->SetEnabled(false), com::S_OK);
  // Each variable starts with the opposite of the expected answer, so a getter that writes nothing
  // makes the test fail.
  bool enabled = true, visible = false;
  std::string tag;
  EXPECT_EQ(button->GetEnabled(&enabled), com::S_OK);
  EXPECT_EQ(button->GetVisible(&visible), com::S_OK);
  EXPECT_EQ(button->GetTag(&tag), com::S_OK);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(visible);
  EXPECT_EQ(tag, "maker::lookup");
  ComPtr<Application> application;
  EXPECT_EQ(button->GetApplication(&application), com::S_OK);
  EXPECT_EQ(application.get(), static_cast<Application*>(app_.get()));
  EXPECT_EQ(app_->Captions("Text"), (std::vector<std::string>{"Cut", "&Look up"}));

  ComPtr<CommandBar> bar;
  ComPtr<CommandBarControls> controls;
  ComPtr<CommandBarControl> found;
  ASSERT_EQ(app_->bars().GetBar("Text", &bar), com::S_OK);
  ASSERT_EQ(bar->GetControls(&controls), com::S_OK);
  ASSERT_EQ(controls->FindByCaption("&Look up", &found), com::S_OK);
  EXPECT_EQ(found.As<CommandBarButton>().get(), button.get());
  // `found` holds the button from the previous search; the failed search must empty it.
  EXPECT_EQ(controls->FindByCaption("&look up", &found), com::S_FALSE) << "captions match exactly";
  EXPECT_FALSE(found);

  EXPECT_EQ(button->Delete(ControlPersistence::kTemporary), com::S_OK);
  EXPECT_EQ(app_->Captions("Text"), (std::vector<std::string>{"Cut"}));
  std::string caption;
  EXPECT_EQ(button->GetCaption(&caption), kControlDeleted);
  EXPECT_EQ(button->SetCaption("again"), kControlDeleted);
  EXPECT_EQ(button->Delete(ControlPersistence::kTemporary), kControlDeleted);
  std::uint32_t cookie = 0;
  auto sink = com::MakeObject<RecordingSink>(&log_, "late");
  EXPECT_EQ(button->Advise(sink.get(), &cookie), kControlDeleted);
  // The button is no longer in its bar's list, so Click does not find it, although the test still
  // holds the object.
  EXPECT_FALSE(app_->bars().Click(button.get()));
  std::int32_t count = 0;
  EXPECT_EQ(controls->GetCount(&count), com::S_OK);
  EXPECT_EQ(count, 1);
  // Index 1 was the deleted button. With only "Cut" left at index 0, it is now out of range.
  EXPECT_EQ(controls->GetItem(1, &found), com::E_INVALIDARG);
}

TEST_F(CommandBarCollectionTest, OneConnectionHearsEveryButtonOfItsTag) {
  auto on_text = AddButton("Text", "Search", "maker::search");
  auto on_lists = AddButton("Lists", "Search", "maker::search");
  auto other = AddButton("Fields", "Other", "maker::other");
  auto untagged = AddButton("Fields", "Plain", "");
  auto untagged_too = AddButton("Lists", "Plain too", "");
  // Only two sinks for five buttons: one on a tagged button whose tag also appears on another bar,
  // one on an untagged button.
  Connect(on_text.get(), "search");
  Connect(untagged.get(), "plain");

  EXPECT_TRUE(app_->bars().Click(on_lists.get()));
  EXPECT_TRUE(app_->bars().Click(on_text.get()));
  EXPECT_TRUE(app_->bars().Click(other.get()));
  EXPECT_TRUE(app_->bars().Click(untagged_too.get())) << "delivered, to nobody";
  EXPECT_TRUE(app_->bars().Click(untagged.get()));
  // The first two clicks reach the one "search" sink, through the shared tag and directly. `other`
  // and `untagged_too` reach nobody: an empty tag does not join buttons, so the "plain" sink hears
  // only its own button.
  EXPECT_EQ(log_, (std::vector<std::string>{"search:Search", "search:Search", "plain:Plain"}));

  log_.clear();
  on_lists->SetEnabled(false);
  EXPECT_FALSE(app_->bars().Click(on_lists.get())) << "a disabled button is not clicked";
  on_text->SetVisible(false);
  EXPECT_FALSE(app_->bars().Click(on_text.get())) << "nor a hidden one";
  on_lists->SetEnabled(true);
  // on_text is still hidden here, but that would not silence its sink. The new tag alone separates
  // it from on_lists.
  on_text->SetTag("changed");
  EXPECT_TRUE(app_->bars().Click(on_lists.get()));
  EXPECT_TRUE(log_.empty()) << "the tag counts at click time";
}

TEST_F(CommandBarCollectionTest, UnadviseAndDeleteReleaseTheSinks) {
  auto first = AddButton("Text", "First", "t1");
  auto second = AddButton("Text", "Second", "t2");
  bool first_sink_gone = false, second_sink_gone = false;
  const std::uint32_t cookie = Connect(first.get(), "a", &first_sink_gone);
  Connect(second.get(), "b", &second_sink_gone);

  // The first cookie of a button is 1, so this asks for 101, which was never issued. The real
  // connection must survive the attempt.
  EXPECT_EQ(first->Unadvise(cookie + 100), kNoConnection);
  EXPECT_FALSE(first_sink_gone);
  EXPECT_EQ(first->Unadvise(cookie), com::S_OK);
  EXPECT_TRUE(first_sink_gone);
  EXPECT_EQ(first->Unadvise(cookie), kNoConnection);
  // With no sinks left the click still counts as delivered; the empty log shows that the removed
  // sink was not called.
  EXPECT_TRUE(app_->bars().Click(first.get()));
  EXPECT_TRUE(log_.empty());

  EXPECT_EQ(second->Delete(ControlPersistence::kTemporary), com::S_OK);
  EXPECT_TRUE(second_sink_gone);
}

TEST_F(CommandBarCollectionTest, ASinkMayDeleteTheButtonsWhileTheClickIsDelivered) {
  auto on_text = AddButton("Text", "Search", "same");
  auto on_lists = AddButton("Lists", "Search", "same");
  std::uint32_t cookie = 0;
  auto deleting = com::MakeObject<RecordingSink>(&log_, "deleting");
  // A plain pointer, copied into the lambda: on_text is set to null below, and a counted reference
  // would keep the button alive and weaken the test. The bar keeps it valid until the lambda
  // deletes it.
  CommandBarButton* text_button = on_text.get();
  deleting->during_click = [&, text_button] {
    (void)text_button->Delete(ControlPersistence::kTemporary);
    (void)on_lists->Delete(ControlPersistence::kTemporary);
  };
  ASSERT_EQ(on_text->Advise(deleting.get(), &cookie), com::S_OK);
  Connect(on_lists.get(), "second");
  on_text = nullptr;  // the bar and the sink list hold the rest

  auto clicked = on_lists;
  EXPECT_TRUE(app_->bars().Click(clicked.get()));
  // Both sinks are collected before the first is called. "deleting" logs the caption "Search" and
  // then deletes both buttons; "second" is called next, and its GetCaption on the deleted button
  // yields no text.
  EXPECT_EQ(log_, (std::vector<std::string>{"deleting:Search", "second:"}))
      << "the second sink still hears the click, of a button that is gone by then";
  EXPECT_TRUE(app_->Captions("Text").empty());
  EXPECT_TRUE(app_->Captions("Lists").empty());
}

TEST_F(CommandBarCollectionTest, ShutdownReleasesSinksAndTheApplication) {
  auto button = AddButton("Text", "Search", "tag");
  bool sink_gone = false;
  Connect(button.get(), "s", &sink_gone);
  app_->Shutdown();
  EXPECT_TRUE(sink_gone);
  ComPtr<Application> application;
  EXPECT_EQ(button->GetApplication(&application), com::E_FAIL);
  EXPECT_FALSE(application);
  // The button is still on its bar, enabled and visible; the click is refused because the host has
  // ended.
  EXPECT_FALSE(app_->bars().Click(button.get()));
  std::string caption;
  EXPECT_EQ(button->GetCaption(&caption), com::S_OK) << "controls stay readable";
}

}  // namespace
}  // namespace platform::office
