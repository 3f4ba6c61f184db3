/*
 * Runs the click handling against a fake browser. Show loads a page and wraps its document, the
 * test clicks elements by id, and posted_ collects the commands sent, so that order, missing ids,
 * foreign addresses and a released wrapper can each be checked by comparing one vector.
 */
#include "feeds/mycontent/properties_html_doc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/named_commands.h"
#include "platform/browser/fake/fake_browser.h"
#include "platform/browser/fake/fake_web.h"
#include "platform/com/object.h"

namespace com = platform::com;
namespace fake = platform::browser::fake;

namespace {

constexpr char kOwnPage[] = "file:///data/mycontent.html";

class PropertiesHtmlDocTest : public ::testing::Test {
 protected:
  void Show(const std::string& url, const std::string& body) {
    auto web = std::make_shared<fake::FakeWeb>();
    web->AddPage(url, "<html><body>" + body + "<p id='plain'>x</p></body></html>");
    browser_ = com::MakeObject<fake::FakeBrowser>(fake::FakeBrowser::Options{web, {}, {}, {}});
    // Navigation comes first because the wrapper's constructor looks up its elements in the
    // document shown at that moment.
    ASSERT_EQ(browser_->Navigate(url, ""), com::S_OK);
    // kOwnPage is 27 characters long, so comparing that many lets a query such as ?hidedescr=true
    // follow.
    wrapper_ = com::ComPtr<cPropertiesHtmlDoc>(new cPropertiesHtmlDoc(
        browser_.get(), [this](std::uint32_t command) { posted_.push_back(command); },
        [](std::string_view address) { return address.substr(0, 27) == kOwnPage; }));
  }

  com::ComPtr<fake::FakeBrowser> browser_;
  // Declared after browser_, so it is destroyed before it.
  com::ComPtr<cPropertiesHtmlDoc> wrapper_;
  std::vector<std::uint32_t> posted_;
};

TEST_F(PropertiesHtmlDocTest, EachPageElementPostsItsCommand) {
  Show(std::string(kOwnPage) + "?hidedescr=true",
       "<button id='ZeltToolbar_TickerSettings'>s</button>"
       "<button id='ZeltToolbar_AddContent'><b id='inside'>a</b></button>"
       "<button id='ZeltToolbar_ManageMyContent'>m</button>"
       "<button id='ZeltToolbar_TurnTickerOn'>t</button>");
  EXPECT_EQ(wrapper_->subscribed(), 4);
  // Five clicks give four commands: "inside" is a child of the AddContent button and its click
  // counts as the button's, while "plain" belongs to no button. The page lists its buttons in
  // another order than the table, so matching goes by id and not by position.
  for (const char* id : {"ZeltToolbar_TurnTickerOn", "ZeltToolbar_ManageMyContent", "inside",
                         "ZeltToolbar_TickerSettings", "plain"}) {
    ASSERT_EQ(browser_->Click("", id, {}), com::S_OK) << id;
  }
  EXPECT_EQ(posted_, (std::vector<std::uint32_t>{kCmdToggleTickerEnabled, kCmdManageHeadlines,
                                                 kCmdAddHeadlines, kCmdTickerSettings}));
}

TEST_F(PropertiesHtmlDocTest, PageWithOnlyAddContentOpensTheAddDialog) {
  Show(kOwnPage, "<span id='ZeltToolbar_AddContent'>add</span>");
  EXPECT_EQ(wrapper_->subscribed(), 1);
  ASSERT_EQ(browser_->Click("", "ZeltToolbar_AddContent", {}), com::S_OK);
  EXPECT_EQ(posted_, (std::vector<std::uint32_t>{kCmdAddHeadlines}));
}

TEST_F(PropertiesHtmlDocTest, PageWithoutTheIdsReactsToNothing) {
  Show(kOwnPage, "<button id='other'>o</button>");
  EXPECT_EQ(wrapper_->subscribed(), 0);
  ASSERT_EQ(browser_->Click("", "other", {}), com::S_OK);
  EXPECT_TRUE(posted_.empty());
}

// The id is a known one, so only the refused address keeps the command back.
TEST_F(PropertiesHtmlDocTest, SameIdsOnAnotherPageSendNothing) {
  Show("http://127.0.0.1/mycontent.html", "<button id='ZeltToolbar_AddContent'>add</button>");
  ASSERT_EQ(browser_->Click("", "ZeltToolbar_AddContent", {}), com::S_OK);
  EXPECT_TRUE(posted_.empty());
}

TEST_F(PropertiesHtmlDocTest, ReplacedWrapperStopsListening) {
  Show(kOwnPage, "<button id='ZeltToolbar_AddContent'>add</button>");
  // Dropping the reference destroys the wrapper, whose destructor lets go of the subscribed
  // elements.
  wrapper_ = nullptr;
  ASSERT_EQ(browser_->Click("", "ZeltToolbar_AddContent", {}), com::S_OK);
  EXPECT_TRUE(posted_.empty());
}

}  // namespace
