/*
 * Runs a toolbar window against a band browser that shows local page files and pages from a test
 * web server, and checks how the window treats its own My Content page. The fixture navigates,
 * runs the page check and empties the call record, so later assertions see only what a click or
 * message caused. One test clicks the page's buttons and reads the commands recorded; the other
 * applies settings or sends the rebuild notice and counts the reshows.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feeds/mycontent/my_content_page.h"
#include "toolbar/search_bar_fixture.h"

namespace {

using namespace search_bar_testing;

// The paragraph has an id but no command, so a click on it must add nothing to the two expected
// calls.
constexpr char kButtons[] =
    "<html><body><button id='ZeltToolbar_AddContent'>a</button>"
    "<button id='ZeltToolbar_TurnTickerOn'>t</button><p id='plain'>p</p></body></html>";

class SearchBarMyContentTest : public SearchBarTest {
 protected:
  // The band's browser shows `address`; the band then runs the toolbar's page check.
  void ShowPage(const std::string& address) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(band_.browser->Navigate(address, ""), com::S_OK);
    bar_->PageCheck();
    ui::ProcessPendingMessages();
    bar_->calls.clear();
  }
  std::vector<std::string> ClickButtons() {
    for (const char* id : {"ZeltToolbar_AddContent", "ZeltToolbar_TurnTickerOn", "plain"}) {
      EXPECT_EQ(band_.browser->Click("", id, {}), com::S_OK) << id;
    }
    // The page wrapper posts its commands to the toolbar window, so they are recorded only once
    // the queue has run.
    ui::ProcessPendingMessages();
    std::vector<std::string> calls = bar_->calls;
    bar_->calls.clear();
    return calls;
  }
  std::string OwnPage() { return folder_ + kMyContentPageFileName; }
};

TEST_F(SearchBarMyContentTest, OnlyOurOwnPageFileCommandsTheToolbar) {
  MakeToolbar();
  testing_support::WriteFile(OwnPage(), kButtons);
  // This file has the right name in the wrong folder, so only the comparison of full paths can
  // refuse it.
  testing_support::WriteFile(sandbox_.Path("elsewhere/mycontent.html"), kButtons);
  web_->AddPage("http://127.0.0.1:9/mycontent.html", kButtons);
  web_->AddPage("http://127.0.0.1:9/other.html", kButtons);

  ShowPage(MyContentPageAddress(OwnPage(), false));
  EXPECT_EQ(ClickButtons(), (std::vector<std::string>{"AddHeadlines", "ToggleTickerEnabled"}));

  for (const std::string& address :
       {std::string("http://127.0.0.1:9/mycontent.html"),
        std::string("http://127.0.0.1:9/other.html"),
        MyContentPageAddress(sandbox_.Path("elsewhere/mycontent.html"), true)}) {
    ShowPage(address);
    EXPECT_TRUE(ClickButtons().empty()) << address;
  }
}

// A settings change and the download worker's rebuild of the page (its notice) both show the
// page again, only while it shows.
TEST_F(SearchBarMyContentTest, SettingsChangeAndTheWorkersRebuildReshowThePageOnlyWhileItShows) {
  MakeToolbar();
  testing_support::WriteFile(OwnPage(), kButtons);
  web_->AddPage("http://127.0.0.1:9/other.html", kButtons);
  struct Case {
    std::string address;
    bool reshown;
  };
  for (const bool rebuilt : {false, true}) {
    for (const Case& c : {Case{MyContentPageAddress(OwnPage(), true), true},
                          Case{"http://127.0.0.1:9/other.html", false}}) {
      ShowPage(c.address);
      if (rebuilt) {
        ui::SendMessage(bar_->handle(), {WM_MY_CONTENT_REBUILT, 0, 0});
      } else {
        bar_->ApplySettings();
      }
      const auto& calls = bar_->calls;
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "ReShow"), c.reshown ? 1 : 0)
          << c.address << (rebuilt ? " after the rebuild" : " after a settings change");
    }
  }
}

}  // namespace
