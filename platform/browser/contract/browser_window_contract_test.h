#pragma once

// What every browser implementation promises about the windows a page's script opens, as a
// typed suite beside BrowserContractTest, for the same harness type H, which offers also:
//
//   com::HRESULT ScriptOpenWindow(std::string_view url);  // window.open from the page's script
//   std::string ScriptWindowState();  // what that call gave the script: "none", "open", "closed"

#include <memory>

#include <gtest/gtest.h>

#include "platform/browser/browser_types.h"
#include "platform/browser/contract/event_recorder.h"
#include "platform/browser/make_as.h"
#include "platform/browser/web_browser.h"

namespace platform::browser::contract {

template <class H>
class BrowserWindowContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = std::make_shared<EventLog>();
    sink_ = MakeAs<WebBrowserEvents, BrowserEventRecorder>(log_);
    ASSERT_EQ(h_.browser()->Advise(sink_.get(), &cookie_), com::S_OK);
    log_->events.clear();
    ASSERT_EQ(h_.browser()->Navigate(h_.Url("main.html"), ""), com::S_OK);
    ASSERT_TRUE(h_.WaitUntil([&] {
      ReadyState state{};
      return log_->Count(dispid::kDocumentComplete) > 0 &&
             com::Succeeded(h_.browser()->GetReadyState(&state)) && state == ReadyState::kComplete;
    }));
  }
  void TearDown() override {
    if (cookie_) (void)h_.browser()->Unadvise(cookie_);
    log_->frames.clear();
  }

  H h_;
  std::shared_ptr<EventLog> log_;
  com::ComPtr<WebBrowserEvents> sink_;
  std::uint32_t cookie_ = 0;
};

TYPED_TEST_SUITE_P(BrowserWindowContractTest);

// NewWindow2 decides after the script already holds its window object: window.open never
// answers null. A refused window's object is closed at once (its `closed` is true), so a script
// that checks it sees the refusal; an accepted one stays open.
TYPED_TEST_P(BrowserWindowContractTest, ScriptGetsAWindowObjectThatARefusalCloses) {
  this->log_->cancel_new_windows = true;
  ASSERT_EQ(this->h_.ScriptOpenWindow("popup.html"), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return this->log_->Count(dispid::kNewWindow2) == 1; }));
  std::string state;
  EXPECT_TRUE(this->h_.WaitUntil([&] {
    return (state = this->h_.ScriptWindowState()) == "closed";
  })) << state;
  EXPECT_TRUE(this->h_.OpenedWindows().empty());

  this->log_->cancel_new_windows = false;
  ASSERT_EQ(this->h_.ScriptOpenWindow("popup.html"), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return this->h_.OpenedWindows().size() == 1; }));
  EXPECT_TRUE(this->h_.WaitUntil([&] { return (state = this->h_.ScriptWindowState()) == "open"; }))
      << state;
}

REGISTER_TYPED_TEST_SUITE_P(BrowserWindowContractTest, ScriptGetsAWindowObjectThatARefusalCloses);

}  // namespace platform::browser::contract
