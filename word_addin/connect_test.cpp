/*
 * Runs the add-in against a fake host: each test connects a CConnect, then reads the fake's bars
 * or clicks its buttons. The opener handed to the add-in stores addresses in opened_ instead of
 * starting a browser, so a search is visible as one more entry there. Order matters: SetUp creates
 * the browser entry first, because connecting without it removes buttons instead of adding them,
 * and a document must be open before a click can produce an address.
 */
#include "word_addin/connect.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/office/fake/fake_office.h"
#include "platform/registry/registry.h"
#include "resources/glimmetword/strings.h"
#include "search/word_search_entry.h"
#include "testing/sandbox.h"

namespace {

using platform::com::ComPtr;
using platform::office::fake::FakeApplication;

// The order counts: BarsWithButton walks this list and its result is compared with the whole list.
const std::vector<std::string> kAllBars = FakeApplication::ContextMenuBarNames();

class ConnectTest : public ::testing::Test {
 protected:
  void SetUp() override { EnableWordSearchEntry(); }

  // The opener captures the fixture, so the add-in must not outlive it; the tests hold the add-in
  // in a local, which is gone before the fixture's members are.
  ComPtr<CConnect> MakeAddIn() {
    return platform::com::MakeObject<CConnect>(
        module_, [this](const std::string& address) { opened_.push_back(address); });
  }
  // The instance argument is null, so the tests also rely on a connection succeeding without one.
  platform::com::HRESULT Connect(CConnect* add_in) {
    return add_in->OnConnection(static_cast<platform::office::Application*>(app_.get()),
                                platform::office::ConnectMode::kStartup, nullptr);
  }
  // The bars that show the search button, and how many each shows.
  std::vector<std::string> BarsWithButton() const {
    // A bar is added once per matching caption, not once per bar: two buttons on "Lists" give
    // "Lists" twice, and the comparison with kAllBars fails.
    std::vector<std::string> bars;
    for (const std::string& bar : kAllBars) {
      for (const std::string& caption : app_->Captions(bar)) {
        if (caption == "Trevant Glimmet") bars.push_back(bar);
      }
    }
    return bars;
  }
  // The words are appended as they are, so callers pass text that is already encoded twice.
  static std::string Address(const std::string& words) {
    return resources::glimmetword::ResourceString(resources::glimmetword::kIdsSearchAddress) +
           words;
  }

  // Members are destroyed in reverse order, so the lock count and the sandbox outlive the fake
  // host and whatever it still holds.
  testing_support::Sandbox sandbox_;
  platform::com::ModuleLockCount module_;
  ComPtr<FakeApplication> app_ = platform::com::MakeObject<FakeApplication>();
  std::vector<std::string> opened_;
};

TEST_F(ConnectTest, ConnectPutsOneButtonOnEveryContextMenuBarAndDisconnectTakesThemOff) {
  auto add_in = MakeAddIn();
  ASSERT_TRUE(IsWordSearchEntryPresent());
  EXPECT_EQ(add_in->IsBrowserEntryPresent(), platform::com::S_OK);
  EXPECT_EQ(Connect(add_in.get()), platform::com::S_OK);
  EXPECT_EQ(BarsWithButton(), kAllBars);

  ComPtr<platform::office::CommandBar> bar;
  ComPtr<platform::office::CommandBarControls> controls;
  ComPtr<platform::office::CommandBarControl> button;
  ASSERT_EQ(app_->bars().GetBar("Lists", &bar), platform::com::S_OK);
  ASSERT_EQ(bar->GetControls(&controls), platform::com::S_OK);
  ASSERT_EQ(controls->FindByCaption("Trevant Glimmet", &button), platform::com::S_OK);
  std::string tag;
  // Both start as false, so a getter that answers S_OK without writing its result still fails the
  // check below.
  bool enabled = false, visible = false;
  EXPECT_EQ(button->GetTag(&tag), platform::com::S_OK);
  EXPECT_EQ(button->GetEnabled(&enabled), platform::com::S_OK);
  EXPECT_EQ(button->GetVisible(&visible), platform::com::S_OK);
  EXPECT_EQ(tag, "Nexaro::Trevant Glimmet");
  EXPECT_TRUE(enabled && visible);

  // Connecting again while the host runs replaces each button instead of adding a second.
  EXPECT_EQ(Connect(add_in.get()), platform::com::S_OK);
  EXPECT_EQ(BarsWithButton(), kAllBars);

  EXPECT_EQ(add_in->OnDisconnection(platform::office::DisconnectMode::kHostShutdown),
            platform::com::S_OK);
  EXPECT_TRUE(BarsWithButton().empty());
  // A false answer means the bar has no such button. That differs from a click that is delivered
  // but opens nothing, which answers true.
  EXPECT_FALSE(app_->Click("Text", "Trevant Glimmet"));
  EXPECT_TRUE(opened_.empty());
}

TEST_F(ConnectTest, AClickOnAnyBarSearchesTheSelectionOfTheActiveDocument) {
  auto add_in = MakeAddIn();
  ASSERT_EQ(Connect(add_in.get()), platform::com::S_OK);
  auto document = app_->OpenDocument("two words");
  // The sink is connected to the "Text" button; the tag brings the other bars' clicks to it.
  EXPECT_TRUE(app_->Click("Text", "Trevant Glimmet"));
  EXPECT_TRUE(app_->Click("Spelling", "Trevant Glimmet"));
  document->SetSelection("cell\a");
  EXPECT_TRUE(app_->Click("Table Cells", "Trevant Glimmet"));
  // One entry per click, in click order, also shows that no click is handled twice. The space
  // becomes "+" in the first encoding and "%2B" in the second; the cell mark, byte 7, becomes
  // "%07" and is dropped.
  EXPECT_EQ(opened_, (std::vector<std::string>{Address("two%2Bwords"), Address("two%2Bwords"),
                                               Address("cell")}));
}

TEST_F(ConnectTest, WithoutAReadableSelectionNothingOpensAndAnEmptyOneOpensTheBareSearch) {
  auto add_in = MakeAddIn();
  ASSERT_EQ(Connect(add_in.get()), platform::com::S_OK);
  EXPECT_TRUE(app_->Click("Text", "Trevant Glimmet")) << "no document open";
  auto document = app_->OpenDocument("words");
  document->Close();
  EXPECT_TRUE(app_->Click("Text", "Trevant Glimmet")) << "its window no longer answers";
  // Checked before the empty document opens, to keep an unreadable selection (no search) apart
  // from an empty one (a search address with nothing appended).
  EXPECT_TRUE(opened_.empty());

  app_->OpenDocument("");
  EXPECT_TRUE(app_->Click("Text", "Trevant Glimmet"));
  EXPECT_EQ(opened_, (std::vector<std::string>{Address("")}));
}

TEST_F(ConnectTest, WithoutTheBrowserEntryLeftOverButtonsGoAndNoneAreAdded) {
  auto first = MakeAddIn();
  ASSERT_EQ(Connect(first.get()), platform::com::S_OK);
  ASSERT_EQ(BarsWithButton(), kAllBars);
  // The toolbar's option is switched off; the host starts the add-in again (its old buttons
  // stayed, as after a host that ended without disconnecting).
  DisableWordSearchEntry();
  // This second object has added no buttons itself, so it must find the ones to remove on the
  // host's bars, not in its own state.
  auto second = MakeAddIn();
  EXPECT_EQ(second->IsBrowserEntryPresent(), platform::com::E_FAIL);
  // A missing entry is not a connection failure: the query answers E_FAIL, yet connecting removes
  // the buttons and answers S_OK.
  EXPECT_EQ(Connect(second.get()), platform::com::S_OK);
  EXPECT_TRUE(BarsWithButton().empty());
  EXPECT_FALSE(app_->Click("Text", "Trevant Glimmet"));
  EXPECT_TRUE(opened_.empty());
}

TEST_F(ConnectTest, AHostWithoutCommandBarsIsRefusedWithItsCode) {
  app_->WithholdCommandBars();
  auto add_in = MakeAddIn();
  EXPECT_EQ(Connect(add_in.get()), kConnectionUnavailable);
  // An object that is no application at all is refused the same way.
  auto document = app_->OpenDocument("x");
  EXPECT_EQ(add_in->OnConnection(static_cast<platform::office::Document*>(document.get()),
                                 platform::office::ConnectMode::kStartup, nullptr),
            kConnectionUnavailable);
  // Disconnecting must also succeed when no connection was ever made.
  EXPECT_EQ(add_in->OnDisconnection(platform::office::DisconnectMode::kHostShutdown),
            platform::com::S_OK);
}

TEST_F(ConnectTest, ButtonOperationsOnSingleBars) {
  // Only the bars the host has get the button; the last one, "Text", is missing here, so the
  // click is not connected but connecting still succeeds.
  app_ = platform::com::MakeObject<FakeApplication>(std::vector<std::string>{"Lists", "Comment"});
  auto add_in = MakeAddIn();
  EXPECT_EQ(Connect(add_in.get()), platform::com::S_OK);
  EXPECT_EQ(app_->Captions("Lists"), (std::vector<std::string>{"Trevant Glimmet"}));
  app_->OpenDocument("words");
  EXPECT_TRUE(app_->Click("Lists", "Trevant Glimmet"));
  // The click reached a button, and a document is open, so only the unconnected sink explains the
  // empty list.
  EXPECT_TRUE(opened_.empty());

  EXPECT_EQ(add_in->AddSearchButton("Lists"), kButtonAlreadyPresent);
  EXPECT_EQ(add_in->AddSearchButton("Text"), platform::com::E_INVALIDARG);
  EXPECT_EQ(add_in->RemoveSearchButton("Text"), platform::com::E_INVALIDARG);
  // The failed removal ends the replacement, and its code is the answer.
  EXPECT_EQ(add_in->ReplaceSearchButton("Text"), platform::com::E_INVALIDARG);
  EXPECT_EQ(add_in->RemoveSearchButton("Comment"), platform::com::S_OK);
  EXPECT_EQ(add_in->RemoveSearchButton("Comment"), platform::com::S_OK) << "none left is fine";
  EXPECT_TRUE(app_->Captions("Comment").empty());
  // The bar is empty at this point; replacing still adds a button because removing none counts as
  // success.
  EXPECT_EQ(add_in->ReplaceSearchButton("Comment"), platform::com::S_OK);
  EXPECT_EQ(app_->Captions("Comment"), (std::vector<std::string>{"Trevant Glimmet"}));
}

}  // namespace
