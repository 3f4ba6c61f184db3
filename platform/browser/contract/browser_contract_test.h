#pragma once

// The behaviour every browser implementation promises, as one typed suite. A test binary
// instantiates it with a harness type H offering:
//
//   com::ComPtr<WebBrowser> browser();
//   std::string Url(std::string_view page);              // a page of platform/browser/testdata
//   bool WaitUntil(const std::function<bool()>& done);   // bounded; false on time-out
//   com::HRESULT Click(std::string_view frame, std::string_view element_id, bool ctrl);
//   com::HRESULT ScriptOpenWindow(std::string_view url); // window.open from the page's script
//   com::HRESULT PressEnter(std::string_view frame, std::string_view element_id);  // focus, Enter
//   com::HRESULT ScriptNavigate(std::string_view url);   // the page's script sets its location
//   std::vector<com::ComPtr<WebBrowser>> OpenedWindows();

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/browser/browser_types.h"
#include "platform/browser/contract/event_recorder.h"
#include "platform/browser/html_document.h"
#include "platform/browser/html_element.h"
#include "platform/browser/make_as.h"
#include "platform/browser/text_range.h"
#include "platform/browser/text_range_batch.h"
#include "platform/browser/web_browser.h"

namespace platform::browser::contract {

template <class H>
class BrowserContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = std::make_shared<EventLog>();
    sink_ = MakeAs<WebBrowserEvents, BrowserEventRecorder>(log_);
    ASSERT_EQ(h_.browser()->Advise(sink_.get(), &cookie_), com::S_OK);
    ASSERT_NE(cookie_, 0u);
  }
  void TearDown() override {
    if (cookie_) (void)h_.browser()->Unadvise(cookie_);
    // The log holds the frames, whose documents hold the page recorders, which hold the log.
    log_->frames.clear();
  }

  WebBrowser& browser() { return *h_.browser(); }

  // Navigates the top page and waits for its top-level DocumentComplete.
  void Load(std::string_view page) {
    log_->events.clear();
    const std::string url = h_.Url(page);
    ASSERT_EQ(browser().Navigate(url, ""), com::S_OK);
    ASSERT_TRUE(h_.WaitUntil([&] { return TopCompleteIndex() >= 0; })) << "no DocumentComplete";
  }

  int TopCompleteIndex() {
    for (std::size_t i = 0; i < log_->events.size(); ++i) {
      const Seen& seen = log_->events[i];
      if (seen.dispid == dispid::kDocumentComplete && seen.frame == h_.browser().get()) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  com::ComPtr<HtmlDocument> Document() {
    com::ComPtr<HtmlDocument> document;
    EXPECT_EQ(browser().GetDocument(&document), com::S_OK);
    return document;
  }

  // The document of the frame whose DocumentComplete carried an address ending in `suffix`.
  com::ComPtr<HtmlDocument> FrameDocument(std::string_view suffix) {
    for (const Seen& seen : log_->events) {
      if (seen.dispid != dispid::kDocumentComplete || seen.frame == h_.browser().get()) continue;
      if (!std::string_view(seen.url).ends_with(suffix)) continue;
      for (const auto& frame : log_->frames) {
        if (frame.get() != seen.frame) continue;
        com::ComPtr<HtmlDocument> document;
        EXPECT_EQ(frame->GetDocument(&document), com::S_OK);
        return document;
      }
    }
    return nullptr;
  }

  // Connects a page recorder to a document and its window.
  void WatchPage(HtmlDocument& document) {
    auto recorder = MakeAs<HtmlEventSink, PageEventRecorder>(log_);
    std::uint32_t cookie = 0;
    ASSERT_EQ(document.Advise(recorder.get(), &cookie), com::S_OK);
    ASSERT_NE(cookie, 0u);
  }

  H h_;
  std::shared_ptr<EventLog> log_;
  com::ComPtr<WebBrowserEvents> sink_;
  std::uint32_t cookie_ = 0;
};

TYPED_TEST_SUITE_P(BrowserContractTest);

// Top-level BeforeNavigate2 and NavigateComplete2 come first, each frame completes after its
// own NavigateComplete2, and the top-level DocumentComplete is the last event of the load. The
// blank frame (no src) completes too.
TYPED_TEST_P(BrowserContractTest, NavigationEventsInPageOrder) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  const auto& events = this->log_->events;
  const WebBrowser* top = this->h_.browser().get();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().dispid, dispid::kBeforeNavigate2);
  EXPECT_EQ(events.front().frame, top);
  const int top_navigate = this->log_->Find(dispid::kNavigateComplete2);
  ASSERT_GE(top_navigate, 0);
  EXPECT_EQ(events[top_navigate].frame, top);
  EXPECT_TRUE(events[top_navigate].url.ends_with("main.html"));
  const int top_complete = this->TopCompleteIndex();
  EXPECT_EQ(top_complete, static_cast<int>(events.size()) - 1);
  EXPECT_EQ(this->log_->Find(dispid::kDownloadComplete, top_navigate) < top_complete, true);

  int frames_completed = 0;
  bool saw_blank = false;
  for (int i = 0; i < top_complete; ++i) {
    const Seen& seen = events[i];
    if (seen.dispid != dispid::kDocumentComplete) continue;
    ++frames_completed;
    EXPECT_NE(seen.frame, top);
    saw_blank = saw_blank || seen.url == "about:blank";
    bool navigated_before = false;
    for (int k = top_navigate + 1; k < i; ++k) {
      navigated_before = navigated_before || (events[k].dispid == dispid::kNavigateComplete2 &&
                                              events[k].frame == seen.frame);
    }
    EXPECT_TRUE(navigated_before) << "frame " << seen.url << " completed before navigating";
  }
  EXPECT_EQ(frames_completed, 2);
  EXPECT_TRUE(saw_blank);

  ReadyState state = ReadyState::kUninitialized;
  ASSERT_EQ(this->browser().GetReadyState(&state), com::S_OK);
  EXPECT_EQ(state, ReadyState::kComplete);
  std::string location;
  ASSERT_EQ(this->browser().GetLocationURL(&location), com::S_OK);
  EXPECT_EQ(location, this->h_.Url("main.html"));
}

TYPED_TEST_P(BrowserContractTest, CancelledBeforeNavigate2KeepsThePage) {
  ASSERT_NO_FATAL_FAILURE(this->Load("popup.html"));
  this->log_->events.clear();
  this->log_->cancel_navigation = true;
  ASSERT_EQ(this->browser().Navigate(this->h_.Url("main.html"), ""), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return this->log_->Count(dispid::kBeforeNavigate2) > 0; }));
  this->log_->cancel_navigation = false;
  // The next navigation completes; the cancelled one committed nothing on the way.
  const std::string next = this->h_.Url("frame.html");
  ASSERT_EQ(this->browser().Navigate(next, ""), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return this->TopCompleteIndex() >= 0; }));
  for (const Seen& seen : this->log_->events) {
    if (seen.dispid == dispid::kNavigateComplete2 || seen.dispid == dispid::kDocumentComplete) {
      EXPECT_FALSE(seen.url.ends_with("main.html")) << seen.url;
    }
  }
  std::string location;
  ASSERT_EQ(this->browser().GetLocationURL(&location), com::S_OK);
  EXPECT_EQ(location, next);
}

TYPED_TEST_P(BrowserContractTest, DocumentFieldsAndElements) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  auto document = this->Document();
  ASSERT_TRUE(document);
  std::string text;
  ASSERT_EQ(document->GetURL(&text), com::S_OK);
  EXPECT_EQ(text, this->h_.Url("main.html"));
  ASSERT_EQ(document->GetTitle(&text), com::S_OK);
  EXPECT_EQ(text, "Main page");
  ASSERT_EQ(document->GetMimeType(&text), com::S_OK);
  EXPECT_EQ(text, "HTML Document");

  com::ComPtr<HtmlElement> inner;
  ASSERT_EQ(document->GetElementById("inner", &inner), com::S_OK);
  ASSERT_TRUE(inner);
  EXPECT_EQ(TagPath(inner.get()), "SPAN<A<P<BODY<HTML");
  com::ComPtr<HtmlElement> link;
  ASSERT_EQ(inner->GetParentElement(&link), com::S_OK);
  ASSERT_EQ(link->GetId(&text), com::S_OK);
  EXPECT_EQ(text, "link");
  ASSERT_EQ(link->GetAttribute("TARGET", &text), com::S_OK);
  EXPECT_EQ(text, "_blank");
  EXPECT_EQ(link->GetAttribute("title", &text), com::S_FALSE);
  EXPECT_EQ(text, "");

  com::ComPtr<HtmlElement> missing;
  ASSERT_EQ(document->GetElementById("no-such-id", &missing), com::S_OK);
  EXPECT_FALSE(missing);
  com::ComPtr<HtmlElement> body;
  ASSERT_EQ(document->GetBody(&body), com::S_OK);
  ASSERT_EQ(body->GetTagName(&text), com::S_OK);
  EXPECT_EQ(text, "BODY");
  std::vector<com::ComPtr<HtmlElement>> all;
  ASSERT_EQ(document->GetAll(&all), com::S_OK);
  std::string tags;
  for (const auto& element : all) {
    ASSERT_EQ(element->GetTagName(&text), com::S_OK);
    tags += text + " ";
  }
  EXPECT_EQ(tags, "HTML HEAD TITLE BODY P P A SPAN DIV IFRAME IFRAME ");

  // Each frame has a document of its own.
  auto frame_document = this->FrameDocument("frame.html");
  ASSERT_TRUE(frame_document);
  ASSERT_EQ(frame_document->GetTitle(&text), com::S_OK);
  EXPECT_EQ(text, "Inner frame");
  com::ComPtr<HtmlElement> frame_link;
  ASSERT_EQ(frame_document->GetElementById("flink", &frame_link), com::S_OK);
  EXPECT_TRUE(frame_link);
  ASSERT_EQ(frame_document->GetElementById("inner", &missing), com::S_OK);
  EXPECT_FALSE(missing);
}

TYPED_TEST_P(BrowserContractTest, MimeTypeOfFeedsAndXml) {
  const std::pair<const char*, const char*> cases[] = {
      {"feed.rss", "RSS File"}, {"note.xml", "XML Document"}, {"popup.html", "HTML Document"}};
  for (const auto& [page, description] : cases) {
    ASSERT_NO_FATAL_FAILURE(this->Load(page));
    auto document = this->Document();
    ASSERT_TRUE(document) << page;
    std::string text;
    ASSERT_EQ(document->GetMimeType(&text), com::S_OK);
    EXPECT_EQ(text, description) << page;
  }
}

TYPED_TEST_P(BrowserContractTest, NewWindowOpensOnlyWhenNotCancelled) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  this->log_->cancel_new_windows = true;
  ASSERT_EQ(this->browser().Navigate(this->h_.Url("popup.html"), "_blank"), com::S_OK);
  EXPECT_EQ(this->log_->Count(dispid::kNewWindow2), 1u);
  EXPECT_TRUE(this->h_.OpenedWindows().empty());

  this->log_->cancel_new_windows = false;
  ASSERT_EQ(this->browser().Navigate(this->h_.Url("popup.html"), "_blank"), com::S_OK);
  EXPECT_EQ(this->log_->Count(dispid::kNewWindow2), 2u);
  ASSERT_EQ(this->h_.OpenedWindows().size(), 1u);
  auto window = this->h_.OpenedWindows().front();
  std::string location;
  EXPECT_TRUE(this->h_.WaitUntil([&] {
    return com::Succeeded(window->GetLocationURL(&location)) &&
           location == this->h_.Url("popup.html");
  })) << location;
  EXPECT_EQ(this->browser().Navigate("x", "other"), com::E_INVALIDARG);
}

// The mouse-down of a click in a frame reaches the frame document's sink before the NewWindow2
// that the click causes, with the source element and the button; a cancelled popup never opens.
TYPED_TEST_P(BrowserContractTest, FrameClickMouseDownPrecedesNewWindow2) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  auto frame_document = this->FrameDocument("frame.html");
  ASSERT_TRUE(frame_document);
  ASSERT_NO_FATAL_FAILURE(this->WatchPage(*frame_document));
  this->log_->events.clear();
  this->log_->cancel_new_windows = true;
  ASSERT_EQ(this->h_.Click("0", "flink", false), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return this->log_->Count(dispid::kNewWindow2) > 0; }));
  const int down = this->log_->Find(dispid::kMouseDown);
  const int popup = this->log_->Find(dispid::kNewWindow2);
  ASSERT_GE(down, 0);
  EXPECT_LT(down, popup);
  const Seen& seen = this->log_->events[down];
  EXPECT_EQ(seen.detail, "A<BODY<HTML");
  EXPECT_EQ(seen.button, mouse_button::kLeft);
  EXPECT_FALSE(seen.ctrl);
  EXPECT_TRUE(this->log_->events[popup].url.ends_with("popup.html"));
  EXPECT_TRUE(this->h_.OpenedWindows().empty());
}

TYPED_TEST_P(BrowserContractTest, TopClickReportsSourceElementAndCtrl) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  auto document = this->Document();
  ASSERT_NO_FATAL_FAILURE(this->WatchPage(*document));
  this->log_->events.clear();
  this->log_->cancel_new_windows = true;
  ASSERT_EQ(this->h_.Click("", "inner", true), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return this->log_->Count(dispid::kNewWindow2) > 0; }));
  const int down = this->log_->Find(dispid::kMouseDown);
  ASSERT_GE(down, 0);
  EXPECT_LT(down, this->log_->Find(dispid::kNewWindow2));
  EXPECT_EQ(this->log_->events[down].detail, "SPAN<A<P<BODY<HTML");
  EXPECT_TRUE(this->log_->events[down].ctrl);
  EXPECT_FALSE(this->log_->events[down].shift);
}

// A script's popup raises NewWindow2 with no mouse-down before it; accepted, it opens.
TYPED_TEST_P(BrowserContractTest, ScriptPopupIsDecidedByNewWindow2) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  auto document = this->Document();
  ASSERT_NO_FATAL_FAILURE(this->WatchPage(*document));
  this->log_->events.clear();
  ASSERT_EQ(this->h_.ScriptOpenWindow("popup.html"), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return this->h_.OpenedWindows().size() == 1; }));
  EXPECT_EQ(this->log_->Count(dispid::kNewWindow2), 1u);
  EXPECT_EQ(this->log_->Count(dispid::kMouseDown), 0u);
  EXPECT_TRUE(
      this->log_->events[this->log_->Find(dispid::kNewWindow2)].url.ends_with("popup.html"));
}

// A javascript: link the user follows, with the mouse or with Enter, raises BeforeNavigate2 for
// its address and the page stays; the page's own script going to a javascript: address raises
// nothing (else any page could pass for a person clicking).
TYPED_TEST_P(BrowserContractTest, FollowedJavascriptLinkRaisesBeforeNavigate2ScriptsDoNot) {
  ASSERT_NO_FATAL_FAILURE(this->Load("scriptlink.html"));
  this->log_->events.clear();
  const auto script_addresses = [this] {
    std::vector<const Seen*> out;
    for (const Seen& seen : this->log_->events) {
      if (seen.dispid == dispid::kBeforeNavigate2 &&
          StartsWithIgnoreCase(seen.url, "javascript:")) {
        out.push_back(&seen);
      }
    }
    return out;
  };
  ASSERT_EQ(this->h_.ScriptNavigate("javascript:void(document.title='scripted')"), com::S_OK);
  ASSERT_EQ(this->h_.Click("", "js", false), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return script_addresses().size() == 1; }));
  ASSERT_EQ(this->h_.PressEnter("", "js"), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return script_addresses().size() == 2; }));
  for (const Seen* seen : script_addresses()) {
    EXPECT_EQ(seen->url, "javascript:void(document.title='followed')");
    EXPECT_EQ(seen->frame, this->h_.browser().get());
  }
  std::string location;
  ASSERT_EQ(this->browser().GetLocationURL(&location), com::S_OK);
  EXPECT_EQ(location, this->h_.Url("scriptlink.html"));
  EXPECT_EQ(this->log_->Count(dispid::kNavigateComplete2), 0u);
}

// The highlight loop: find, paint, move past the match's start, until nothing is found. Every
// case-insensitive occurrence is painted, overlapping ones included.
TYPED_TEST_P(BrowserContractTest, TextRangeFindsAndPaintsEveryOccurrence) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  auto document = this->Document();
  const std::pair<const char*, int> words[] = {
      {"apple", 3}, {"aa", 2}, {"words here", 1}, {"absent", 0}};
  for (const auto& [word, expected] : words) {
    com::ComPtr<TextRange> range;
    ASSERT_EQ(document->CreateTextRange(&range), com::S_OK);
    int found_count = 0;
    for (bool found = true; found && found_count < 10;) {
      ASSERT_EQ(range->FindText(word, &found), com::S_OK);
      if (!found) break;
      ++found_count;
      std::string text;
      ASSERT_EQ(range->GetText(&text), com::S_OK);
      EXPECT_EQ(platform::AsciiLower(text), word);
      bool done = false;
      ASSERT_EQ(range->ExecCommand("BackColor", "aqua", &done), com::S_OK);
      EXPECT_TRUE(done);
      std::int32_t moved = 0;
      ASSERT_EQ(range->MoveStart(TextUnit::kCharacter, 1, &moved), com::S_OK);
      EXPECT_EQ(moved, 1);
      ASSERT_EQ(range->MoveEnd(TextUnit::kTextEdit, 1, &moved), com::S_OK);
    }
    EXPECT_EQ(found_count, expected) << word;
  }
  // Painting keeps the text as it was, so positions stay valid for the next word.
  com::ComPtr<TextRange> body;
  ASSERT_EQ(document->CreateTextRange(&body), com::S_OK);
  std::string text;
  ASSERT_EQ(body->GetText(&text), com::S_OK);
  EXPECT_NE(text.find("Apple apple APPLE pie aaa"), std::string::npos);

  // A second colour over part of a painted stretch recolours only that part.
  com::ComPtr<TextRange> range;
  ASSERT_EQ(document->CreateTextRange(&range), com::S_OK);
  bool found = false;
  ASSERT_EQ(range->FindText("PLE apple", &found), com::S_OK);
  ASSERT_TRUE(found);
  bool done = false;
  ASSERT_EQ(range->ExecCommand("BackColor", "yellow", &done), com::S_OK);
  const std::pair<const char*, const char*> colours[] = {
      {"Apple", "aqua"}, {"le app", "yellow"}, {"APPLE pie", "aqua"}};
  for (const auto& [where, expected] : colours) {
    com::ComPtr<TextRange> at;
    ASSERT_EQ(body->Duplicate(&at), com::S_OK);
    ASSERT_EQ(at->FindText(where, &found), com::S_OK);
    ASSERT_TRUE(found) << where;
    std::string colour;
    ASSERT_EQ(at->QueryCommandValue("BackColor", &colour), com::S_OK);
    EXPECT_EQ(colour, expected) << where;
  }
  ASSERT_EQ(body->GetText(&text), com::S_OK);
  EXPECT_NE(text.find("Apple apple APPLE pie aaa"), std::string::npos);

  std::string colour;
  ASSERT_EQ(range->ExecCommand("BackColor", "transparent", &done), com::S_OK);
  ASSERT_EQ(range->QueryCommandValue("BackColor", &colour), com::S_OK);
  EXPECT_EQ(colour, "");
  EXPECT_EQ(range->ExecCommand("NoSuchCommand", "", &done), com::E_INVALIDARG);
}

// The one-call form of the highlight loop reaches the same occurrences, overlapping ones
// included, lets a later text's colour win where its occurrences overlap an earlier one's, stays
// inside its range and leaves the range and the text as they were.
TYPED_TEST_P(BrowserContractTest, TextRangeBatchPaintsOverlappingOccurrencesInOneCall) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  auto document = this->Document();
  com::ComPtr<TextRange> body;
  ASSERT_EQ(document->CreateTextRange(&body), com::S_OK);
  const auto batch = body.As<TextRangeBatch>();
  ASSERT_TRUE(batch);
  std::string before;
  ASSERT_EQ(body->GetText(&before), com::S_OK);

  // Of "Apple apple APPLE pie aaa".
  TextOccurrences paints[] = {{"aa", "aqua", 99},
                              {"APPLE", "yellow", 99},
                              {"le a", "orange", 99},
                              {"absent", "red", 99},
                              {"", "red", 99}};
  ASSERT_EQ(batch->ExecCommandOnEach("BackColor", paints), com::S_OK);
  const std::uint32_t expected[] = {2, 3, 2, 0, 0};
  for (std::size_t i = 0; i < std::size(paints); ++i) {
    EXPECT_EQ(paints[i].count, expected[i]) << paints[i].text;
  }
  // The colour `offset` characters into the first occurrence of `where`.
  const auto colour_at = [&](const char* where, std::int32_t offset) {
    com::ComPtr<TextRange> at;
    EXPECT_EQ(body->Duplicate(&at), com::S_OK);
    bool found = false;
    EXPECT_EQ(at->FindText(where, &found), com::S_OK);
    EXPECT_TRUE(found) << where;
    std::int32_t moved = 0;
    EXPECT_EQ(at->MoveStart(TextUnit::kCharacter, offset, &moved), com::S_OK);
    std::string colour;
    EXPECT_EQ(at->QueryCommandValue("BackColor", &colour), com::S_OK);
    return colour;
  };
  // The last "a" of "aaa" belongs only to the second, overlapping match.
  EXPECT_EQ(colour_at("aaa", 0), "aqua");
  EXPECT_EQ(colour_at("aaa", 2), "aqua");
  EXPECT_EQ(colour_at("Apple apple", 2), "yellow");
  EXPECT_EQ(colour_at("Apple apple", 3), "orange");
  EXPECT_EQ(colour_at("Apple apple", 5), "orange");
  EXPECT_EQ(colour_at("Apple apple", 7), "yellow");
  EXPECT_EQ(colour_at("pie", 0), "");

  // Inside a narrower range only its own occurrence is reached.
  com::ComPtr<TextRange> part;
  ASSERT_EQ(body->Duplicate(&part), com::S_OK);
  bool found = false;
  ASSERT_EQ(part->FindText("e APPLE pie", &found), com::S_OK);
  ASSERT_TRUE(found);
  TextOccurrences lime[] = {{"apple", "lime"}};
  ASSERT_EQ(part.As<TextRangeBatch>()->ExecCommandOnEach("BackColor", lime), com::S_OK);
  EXPECT_EQ(lime[0].count, 1u);
  EXPECT_EQ(colour_at("Apple", 0), "yellow");
  EXPECT_EQ(colour_at("APPLE pie", 0), "lime");
  std::string text;
  ASSERT_EQ(part->GetText(&text), com::S_OK);
  EXPECT_EQ(text, "e APPLE pie");

  TextOccurrences clear[] = {
      {"AA", "transparent"}, {"apple", "transparent"}, {"le a", "transparent"}};
  ASSERT_EQ(batch->ExecCommandOnEach("BackColor", clear), com::S_OK);
  EXPECT_EQ(clear[0].count, 2u);
  for (const auto& [where, offset] : {std::pair{"aaa", 2}, {"Apple", 0}, {"Apple apple", 4}}) {
    EXPECT_EQ(colour_at(where, offset), "") << where << offset;
  }
  ASSERT_EQ(body->GetText(&text), com::S_OK);
  EXPECT_EQ(text, before);
  EXPECT_EQ(batch->ExecCommandOnEach("NoSuchCommand", clear), com::E_INVALIDARG);
  EXPECT_EQ(clear[0].count, 0u);
}

TYPED_TEST_P(BrowserContractTest, TextRangeSelectsMovesAndCompares) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  auto document = this->Document();
  com::ComPtr<TextRange> body;
  ASSERT_EQ(document->CreateTextRange(&body), com::S_OK);
  com::ComPtr<TextRange> range;
  ASSERT_EQ(body->Duplicate(&range), com::S_OK);
  bool found = false;
  ASSERT_EQ(range->FindText("plain", &found), com::S_OK);
  ASSERT_TRUE(found);
  std::int32_t moved = 0;
  ASSERT_EQ(range->MoveEnd(TextUnit::kWord, 1, &moved), com::S_OK);
  EXPECT_EQ(moved, 1);
  std::string text;
  ASSERT_EQ(range->GetText(&text), com::S_OK);
  EXPECT_EQ(text, "plain ");
  ASSERT_EQ(range->MoveStart(TextUnit::kCharacter, 2, &moved), com::S_OK);
  ASSERT_EQ(range->GetText(&text), com::S_OK);
  EXPECT_EQ(text, "ain ");
  ASSERT_EQ(range->Select(), com::S_OK);
  ASSERT_EQ(range->ScrollIntoView(ScrollAlign::kTop), com::S_OK);

  com::ComPtr<TextRange> selection;
  ASSERT_EQ(document->GetSelection(&selection), com::S_OK);
  ASSERT_EQ(selection->GetText(&text), com::S_OK);
  EXPECT_EQ(text, "ain ");
  bool inside = false;
  ASSERT_EQ(body->InRange(selection.get(), &inside), com::S_OK);
  EXPECT_TRUE(inside);
  ASSERT_EQ(selection->InRange(body.get(), &inside), com::S_OK);
  EXPECT_FALSE(inside);
  // The duplicate is independent of the range it came from.
  ASSERT_EQ(body->GetText(&text), com::S_OK);
  EXPECT_NE(text.find("Apple apple APPLE pie aaa"), std::string::npos);

  ASSERT_EQ(document->EmptySelection(), com::S_OK);
  ASSERT_EQ(document->GetSelection(&selection), com::S_OK);
  ASSERT_EQ(selection->GetText(&text), com::S_OK);
  EXPECT_EQ(text, "");
}

// Click subscriptions hear clicks on their element until detached; other elements' clicks stay
// apart. The second element's click also shows that the first one's would have arrived by then.
TYPED_TEST_P(BrowserContractTest, ClickSubscriptionsFollowAttachAndDetach) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  auto document = this->Document();
  com::ComPtr<HtmlElement> plain, para;
  ASSERT_EQ(document->GetElementById("plain", &plain), com::S_OK);
  ASSERT_EQ(document->GetElementById("para", &para), com::S_OK);
  auto recorder = MakeAs<HtmlEventSink, PageEventRecorder>(this->log_);
  bool attached = false;
  ASSERT_EQ(plain->AttachEvent("onmouseover", recorder.get(), &attached), com::S_OK);
  EXPECT_FALSE(attached);
  ASSERT_EQ(plain->AttachEvent("onclick", recorder.get(), &attached), com::S_OK);
  EXPECT_TRUE(attached);
  ASSERT_EQ(para->AttachEvent("onclick", recorder.get(), &attached), com::S_OK);
  this->log_->events.clear();

  ASSERT_EQ(this->h_.Click("", "plain", false), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return this->log_->Count(dispid::kClick) == 1; }));
  EXPECT_EQ(this->log_->events[this->log_->Find(dispid::kClick)].detail, "DIV<BODY<HTML");

  ASSERT_EQ(plain->DetachEvent("onclick", recorder.get()), com::S_OK);
  EXPECT_EQ(plain->DetachEvent("onclick", recorder.get()), com::E_INVALIDARG);
  ASSERT_EQ(this->h_.Click("", "plain", false), com::S_OK);
  ASSERT_EQ(this->h_.Click("", "para", false), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return this->log_->Count(dispid::kClick) == 2; }));
  EXPECT_EQ(this->log_->events[this->log_->FindLast(dispid::kClick)].detail, "P<BODY<HTML");
}

// Every setting of the status text is told, with the text, even when it is the text already
// shown: a host that shows other messages in between must hear the sink's again.
TYPED_TEST_P(BrowserContractTest, StatusTextChangeTellsEverySetting) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  this->log_->events.clear();
  for (const char* text : {"Searching the page", "Searching the page", ""}) {
    ASSERT_EQ(this->browser().PutStatusText(text), com::S_OK);
  }
  ASSERT_TRUE(
      this->h_.WaitUntil([&] { return this->log_->Count(dispid::kStatusTextChange) == 3; }));
  std::vector<std::string> told;
  for (const Seen& seen : this->log_->events) {
    if (seen.dispid == dispid::kStatusTextChange) told.push_back(seen.url);
  }
  EXPECT_EQ(told, (std::vector<std::string>{"Searching the page", "Searching the page", ""}));
  std::string text = "x";
  ASSERT_EQ(this->browser().GetStatusText(&text), com::S_OK);
  EXPECT_EQ(text, "");
}

TYPED_TEST_P(BrowserContractTest, QuitRaisesOnQuitThenCallsFail) {
  ASSERT_NO_FATAL_FAILURE(this->Load("popup.html"));
  ASSERT_EQ(this->browser().Quit(), com::S_OK);
  EXPECT_EQ(this->log_->Count(dispid::kOnQuit), 1u);
  ReadyState state{};
  EXPECT_EQ(this->browser().GetReadyState(&state), com::E_FAIL);
  EXPECT_EQ(this->browser().Navigate(this->h_.Url("main.html"), ""), com::E_FAIL);
  EXPECT_EQ(this->browser().Quit(), com::E_FAIL);
  EXPECT_EQ(this->log_->Count(dispid::kOnQuit), 1u);
}

// What a band does when its window quits: navigate to a blank page and wait, pumping events,
// until the browser reports complete.
class BlankOnQuitSink : public com::Object<WebBrowserEvents> {
 public:
  BlankOnQuitSink(WebBrowser* browser, std::function<bool(const std::function<bool()>&)> wait)
      : browser_(browser), wait_(std::move(wait)) {}
  void DownloadComplete() override {}
  void BeforeNavigate2(WebBrowser*, std::string_view, bool*) override {}
  void NewWindow2(const NewWindowInfo&, bool*) override {}
  void NavigateComplete2(WebBrowser*, std::string_view) override {}
  void DocumentComplete(WebBrowser*, std::string_view) override {}
  void OnQuit() override {
    navigated = browser_->Navigate("about:blank", "");
    reached_complete = wait_([&] {
      ReadyState state{};
      std::string url;
      return com::Succeeded(browser_->GetReadyState(&state)) && state == ReadyState::kComplete &&
             com::Succeeded(browser_->GetLocationURL(&url)) && url == "about:blank";
    });
  }
  com::HRESULT navigated = com::E_UNEXPECTED;
  bool reached_complete = false;

 private:
  WebBrowser* browser_ = nullptr;
  std::function<bool(const std::function<bool()>&)> wait_;
};

TYPED_TEST_P(BrowserContractTest, OnQuitSinkCanNavigateToBlankAndWait) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  com::ComPtr<BlankOnQuitSink> sink(new BlankOnQuitSink(
      this->h_.browser().get(),
      [this](const std::function<bool()>& done) { return this->h_.WaitUntil(done); }));
  std::uint32_t cookie = 0;
  ASSERT_EQ(this->browser().Advise(sink.get(), &cookie), com::S_OK);
  ASSERT_EQ(this->browser().Quit(), com::S_OK);
  EXPECT_EQ(sink->navigated, com::S_OK);
  EXPECT_TRUE(sink->reached_complete);
}

// A blank page runs no page script, and completes all the same: NavigateComplete2, then the
// top-level DocumentComplete, both with about:blank, and the state complete from then on.
TYPED_TEST_P(BrowserContractTest, BlankPageCompletes) {
  ASSERT_NO_FATAL_FAILURE(this->Load("main.html"));
  this->log_->events.clear();
  ASSERT_EQ(this->browser().Navigate("about:blank", ""), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return this->TopCompleteIndex() >= 0; }));
  std::vector<std::pair<std::int32_t, std::string>> top;
  for (const Seen& seen : this->log_->events) {
    if (seen.frame == this->h_.browser().get() && seen.dispid != dispid::kBeforeNavigate2 &&
        seen.dispid != dispid::kDownloadComplete) {
      top.emplace_back(seen.dispid, seen.url);
    }
  }
  using Events = std::vector<std::pair<std::int32_t, std::string>>;
  EXPECT_EQ(top, (Events{{dispid::kNavigateComplete2, "about:blank"},
                         {dispid::kDocumentComplete, "about:blank"}}));
  ReadyState state{};
  ASSERT_EQ(this->browser().GetReadyState(&state), com::S_OK);
  EXPECT_EQ(state, ReadyState::kComplete);
}

// An address that cannot be reached still ends in a top-level DocumentComplete (of the error
// page), so code waiting for the page is not left hanging.
TYPED_TEST_P(BrowserContractTest, UnreachableAddressStillCompletes) {
  const std::string url = "http://127.0.0.1:1/";
  this->log_->events.clear();
  ASSERT_EQ(this->browser().Navigate(url, ""), com::S_OK);
  ASSERT_TRUE(this->h_.WaitUntil([&] { return this->TopCompleteIndex() >= 0; }));
  std::string location;
  ASSERT_EQ(this->browser().GetLocationURL(&location), com::S_OK);
  EXPECT_EQ(location, url);
  ReadyState state{};
  ASSERT_EQ(this->browser().GetReadyState(&state), com::S_OK);
  EXPECT_EQ(state, ReadyState::kComplete);
}

REGISTER_TYPED_TEST_SUITE_P(
    BrowserContractTest, NavigationEventsInPageOrder, CancelledBeforeNavigate2KeepsThePage,
    DocumentFieldsAndElements, MimeTypeOfFeedsAndXml, NewWindowOpensOnlyWhenNotCancelled,
    FrameClickMouseDownPrecedesNewWindow2, TopClickReportsSourceElementAndCtrl,
    ScriptPopupIsDecidedByNewWindow2, FollowedJavascriptLinkRaisesBeforeNavigate2ScriptsDoNot,
    TextRangeFindsAndPaintsEveryOccurrence, TextRangeBatchPaintsOverlappingOccurrencesInOneCall,
    TextRangeSelectsMovesAndCompares, ClickSubscriptionsFollowAttachAndDetach,
    StatusTextChangeTellsEverySetting, QuitRaisesOnQuitThenCallsFail,
    OnQuitSinkCanNavigateToBlankAndWait, BlankPageCompletes, UnreachableAddressStillCompletes);

}  // namespace platform::browser::contract
