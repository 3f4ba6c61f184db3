#include "support/html/html_document.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/browser/fake/fake_browser.h"
#include "platform/browser/fake/fake_web.h"
#include "platform/com/object.h"

namespace com = platform::com;
namespace fake = platform::browser::fake;

namespace {

constexpr char kPage[] =
    "<html><body><p id='one'>one <b id='inner'>bold</b></p><p id='two'>two</p>"
    "<p>no id</p></body></html>";

// A document wrapper that records what reaches it.
class RecordingDocument : public cHtmlDocument {
 public:
  using cHtmlDocument::cHtmlDocument;
  void OnEvent(cHtmlEvent& event) override {
    events.push_back(event.name());
    cHtmlDocument::OnEvent(event);
  }
  void OnClick(cHtmlEvent& event) override {
    auto* element = dynamic_cast<cHtmlElement*>(event.source());
    clicks.push_back(element != nullptr ? element->Id() : "?");
  }
  std::vector<std::string> events;
  std::vector<std::string> clicks;
};

class HtmlDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto web = std::make_shared<fake::FakeWeb>();
    web->AddPage("http://127.0.0.1/page", kPage);
    web->AddPage("http://127.0.0.1/other", "<html><body><p id='one'>x</p></body></html>");
    browser_ = com::MakeObject<fake::FakeBrowser>(fake::FakeBrowser::Options{web, {}, {}, {}});
    ASSERT_EQ(browser_->Navigate("http://127.0.0.1/page", ""), com::S_OK);
    document_ = com::ComPtr<RecordingDocument>(new RecordingDocument(browser_.get()));
  }

  com::ComPtr<fake::FakeBrowser> browser_;
  com::ComPtr<RecordingDocument> document_;
};

TEST_F(HtmlDocumentTest, ClickOnASubscribedElementReachesTheDocumentsOnClick) {
  com::ComPtr<cHtmlElement> one = document_->ElementById("one");
  com::ComPtr<cHtmlElement> two = document_->ElementById("two");
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->Id(), "one");
  EXPECT_EQ(one->owner(), document_.get());
  ASSERT_TRUE(one->AttachEvent("onclick"));
  ASSERT_TRUE(two->AttachEvent("onclick"));

  // A click on a child bubbles to the subscribed paragraph.
  ASSERT_EQ(browser_->Click("", "inner", {}), com::S_OK);
  ASSERT_EQ(browser_->Click("", "two", {}), com::S_OK);
  EXPECT_EQ(document_->clicks, (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(document_->events.empty());
}

TEST_F(HtmlDocumentTest, OtherEventsOfAnElementReachTheDocumentsOnEventOnly) {
  com::ComPtr<cHtmlElement> one = document_->ElementById("one");
  ASSERT_TRUE(one);
  com::ComPtr<cHtmlEvent> hover(new cHtmlEvent("onmouseover", one.get()));
  EXPECT_EQ(hover->sink()->Invoke(0, nullptr), com::S_OK);
  EXPECT_EQ(document_->events, (std::vector<std::string>{"onmouseover"}));
  EXPECT_TRUE(document_->clicks.empty());
}

TEST_F(HtmlDocumentTest, DocumentSubscriptionHearsMouseDownWithoutTakingItForAClick) {
  ASSERT_TRUE(document_->AttachEvent("onmousedown"));
  ASSERT_EQ(browser_->MouseDown("", "two", {}), com::S_OK);
  EXPECT_EQ(document_->events, (std::vector<std::string>{"onmousedown"}));
  EXPECT_TRUE(document_->clicks.empty());
  EXPECT_TRUE(document_->DetachEvent());
  ASSERT_EQ(browser_->MouseDown("", "two", {}), com::S_OK);
  EXPECT_EQ(document_->events.size(), 1u);
}

TEST_F(HtmlDocumentTest, MissingIdGivesNoWrapper) {
  EXPECT_FALSE(document_->ElementById("absent"));
  EXPECT_FALSE(document_->ElementById(""));
}

TEST_F(HtmlDocumentTest, RefusedSubscriptionKeepsNoListener) {
  com::ComPtr<cHtmlElement> one = document_->ElementById("one");
  ASSERT_TRUE(one);
  EXPECT_FALSE(one->AttachEvent("onkeypress"));
  EXPECT_FALSE(one->attached());
  com::ComPtr<cHtmlElement> nothing(new cHtmlElement(nullptr, document_.get(), "n"));
  EXPECT_FALSE(nothing->AttachEvent("onclick"));
  EXPECT_EQ(nothing->Id(), "");
}

TEST_F(HtmlDocumentTest, ReleasedOrDetachedElementHearsNoMoreClicks) {
  com::ComPtr<cHtmlElement> one = document_->ElementById("one");
  com::ComPtr<cHtmlElement> two = document_->ElementById("two");
  ASSERT_TRUE(one->AttachEvent("onclick"));
  ASSERT_TRUE(two->AttachEvent("onclick"));
  one = nullptr;
  EXPECT_TRUE(two->DetachEvent());
  EXPECT_TRUE(two->DetachEvent());
  ASSERT_EQ(browser_->Click("", "one", {}), com::S_OK);
  ASSERT_EQ(browser_->Click("", "two", {}), com::S_OK);
  EXPECT_TRUE(document_->clicks.empty());
}

TEST_F(HtmlDocumentTest, WrapperOfAnOldLoadAnswersNothingAfterNavigation) {
  EXPECT_EQ(document_->Url(), "http://127.0.0.1/page");
  ASSERT_EQ(browser_->Navigate("http://127.0.0.1/other", ""), com::S_OK);
  EXPECT_FALSE(document_->ElementById("one"));
  EXPECT_EQ(document_->Url(), "");
  com::ComPtr<RecordingDocument> empty(new RecordingDocument(nullptr));
  EXPECT_FALSE(empty->ElementById("one"));
  EXPECT_FALSE(empty->AttachEvent("onmousedown"));
}

}  // namespace
