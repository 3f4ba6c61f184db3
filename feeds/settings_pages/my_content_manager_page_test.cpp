/*
 * Drives the page inside a real sheet and compares the list file and the options afterwards. SetUp
 * writes a file of three feeds, Run shows the page and lets the test's function press controls,
 * and Saved reads the file back. The feed dialogs are replaced by functions in actions_, which a
 * test must set before Run because Run copies them into the page's sources.
 */
#include "feeds/settings_pages/my_content_manager_page.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/data_folders.h"
#include "feeds/settings_pages/feed_pages_fixture.h"
#include "platform/ui/list_box.h"

namespace {

namespace ui = platform::ui;
namespace page = my_content_page;
using Sheet = ui::PropertySheet::SheetButton;
using Strings = std::vector<std::string>;

// Both the first entry of the file and the one address that Run passes as a brand feed.
const char kBrandUrl[] = "http://127.0.0.1:8631/feeds/world.rss";

// The values go in without XML escaping, so they must not contain characters such as & or <.
std::string EntryXml(const std::string& url, const std::string& name, int minutes, bool disabled) {
  return "<Entry><Url>" + url + "</Url><Name>" + name + "</Name><TimeToLive>" +
         std::to_string(minutes) + "</TimeToLive><Disabled>" + (disabled ? "true" : "false") +
         "</Disabled></Entry>";
}

class MyContentManagerPageTest : public feed_pages_testing::FeedPageFixture {
 protected:
  void SetUp() override {
    // The tests choose lines by this order: the brand feed is 0, Tech is 1 and World, which is
    // switched off, is 2.
    testing_support::WriteFile(
        path_, "<FeedList>" + EntryXml(kBrandUrl, "Trevant World News", 30, false) +
                   EntryXml("http://a.example/tech.rss", "Tech", 60, false) +
                   EntryXml("http://b.example/world.rss", "World", 15, true) + "</FeedList>");
  }
  int Run(const Act& act) {
    CMyContentManagerPage::Sources sources{path_, {kBrandUrl}, true, actions_};
    CMyContentManagerPage my_content(options_, sources);
    const int result = RunPage(my_content.Page(), act);
    // The page object ends with this call, so its answer is copied to the fixture for the test to
    // check.
    feed_info_requested_ = my_content.feed_info_requested();
    return result;
  }
  std::vector<CFeedListEntry> Saved() const {
    // A fresh CFeedList reads the file, so the result shows what was written and not what the page
    // holds. A file that does not load whole fails the test.
    auto list = CFeedList::Create(path_);
    EXPECT_TRUE(list.ok());
    EXPECT_EQ((*list)->Load(), FeedListLoad::kSuccess);
    return (*list)->entries();
  }
  static Strings Names(const std::vector<CFeedListEntry>& entries) {
    Strings names;
    for (const auto& entry : entries) names.push_back(entry.Name);
    return names;
  }
  // These are the texts of the control, which carry the "[disabled]" suffix that the names from
  // Saved lack.
  static Strings Lines(ui::Dialog& dialog) {
    const auto* list = dialog.Control<ui::ListBox>(page::kFeeds);
    Strings lines;
    for (int i = 0; i < list->Count(); ++i) lines.push_back(list->ItemText(i));
    return lines;
  }
  // The person chooses a line of the feed list.
  static void Choose(ui::Dialog& dialog, int index) {
    auto* list = dialog.Control<ui::ListBox>(page::kFeeds);
    list->SetCurrentSelection(index);
    // Sends the command that the page answers with UpdateButtons; the button states checked after
    // a choice depend on it.
    dialog.Dispatch({ui::msg::kCommand,
                     ui::PackCommand(page::kFeeds, ui::command_code::kSelectionChange),
                     static_cast<ui::LParam>(list->handle())});
  }
  static std::string ToggleCaption(ui::Dialog& dialog) {
    return dialog.Control<ui::Button>(page::kDisable)->Text();
  }

  // Initialised after the base fixture, and so after its sandbox_ exists.
  std::string path_ = UserDataFolder().value_or("") + "feedlist.xml";
  FeedPageActions actions_;
  bool feed_info_requested_ = false;
};

TEST_F(MyContentManagerPageTest, ButtonsFollowTheSelectedLine) {
  EXPECT_EQ(Run([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              EXPECT_EQ(Lines(dialog), (Strings{"Trevant World News", "Tech", "World [disabled]"}));
              // No line is selected at first, so the buttons that act on a line are off, while
              // adding needs no line.
              for (int id :
                   {page::kMoveUp, page::kMoveDown, page::kEdit, page::kDisable, page::kDelete}) {
                EXPECT_FALSE(Enabled(dialog, id)) << id;
              }
              EXPECT_TRUE(Enabled(dialog, page::kAddNew));
              struct Expect {
                int line;
                bool up, down, edit, toggle, remove;
                const char* caption;
              };
              // First, middle and last line give the three combinations of the move buttons. The
              // caption names what a press will do, so World, already switched off, shows
              // "Enable".
              const Expect expects[] = {
                  // A brand feed moves and switches off but is neither edited nor deleted.
                  {0, false, true, false, true, false, "Disable"},
                  {1, true, true, true, true, true, "Disable"},
                  {2, true, false, true, true, true, "Enable"},
              };
              for (const Expect& e : expects) {
                SCOPED_TRACE(e.line);
                Choose(dialog, e.line);
                EXPECT_EQ(Enabled(dialog, page::kMoveUp), e.up);
                EXPECT_EQ(Enabled(dialog, page::kMoveDown), e.down);
                EXPECT_EQ(Enabled(dialog, page::kEdit), e.edit);
                EXPECT_EQ(Enabled(dialog, page::kDisable), e.toggle);
                EXPECT_EQ(Enabled(dialog, page::kDelete), e.remove);
                EXPECT_EQ(ToggleCaption(dialog), e.caption);
              }
              Screenshot(sheet, "my_content_settings_page");
              EXPECT_TRUE(Press(sheet, Sheet::kCancel));
            }),
            0);
}

// Moving, switching, editing, deleting and adding reach the file only with OK, in the order
// shown, with the two content options; the My Content page is rebuilt once.
TEST_F(MyContentManagerPageTest, EditsAreSavedInTheShownOrderOnOk) {
  int rebuilds = 0;
  actions_.rebuild_my_content = [&] { ++rebuilds; };
  actions_.edit_feed = [](ui::Window* owner, CFeedListEntry& entry) {
    EXPECT_NE(owner, nullptr);
    // Tech is expected because the test moves the brand feed below it before it presses Edit.
    EXPECT_EQ(entry.Name, "Tech");
    entry.Name = "Technology";
    entry.Url = "http://a.example/technology.rss";
    entry.TimeToLive = 90;
    return ui::kIdOk;
  };
  CFeedListEntry added;
  added.Url = "http://c.example/new.rss";
  added.Name = "New";
  actions_.add_content = [&](ui::Window*, bool has_page, std::vector<CFeedListEntry>& entries) {
    EXPECT_TRUE(has_page);
    entries.push_back(added);
    return ui::kIdOk;
  };
  // Both options start true, so the false values at the end must come from the presses on the
  // page.
  Set(&Options::ShowHeadlineDescriptions, true);
  Set(&Options::DiscoverNewFeeds, true);

  EXPECT_EQ(
      Run([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
        EXPECT_TRUE(Checked(dialog, page::kShowDescriptions));
        EXPECT_TRUE(Checked(dialog, page::kOfferNewFeeds));
        Choose(dialog, 0);
        EXPECT_TRUE(dialog.Press(page::kMoveDown));  // brand feed to the second line
        // The selection moved with the line, so the Disable press that follows hits the brand feed
        // without a new choice.
        EXPECT_EQ(dialog.Control<ui::ListBox>(page::kFeeds)->CurrentSelection(), 1);
        EXPECT_TRUE(dialog.Press(page::kDisable));
        EXPECT_EQ(ToggleCaption(dialog), "Enable");
        Choose(dialog, 0);
        EXPECT_TRUE(dialog.Press(page::kEdit));
        EXPECT_EQ(dialog.Control<ui::ListBox>(page::kFeeds)->CurrentSelection(), 0);
        Choose(dialog, 2);
        EXPECT_TRUE(dialog.Press(page::kDisable));  // World back on
        EXPECT_EQ(Lines(dialog), (Strings{"Technology", "Trevant World News [disabled]", "World"}));
        Choose(dialog, 1);
        EXPECT_FALSE(dialog.Press(page::kDelete));  // a brand feed is never deleted
        Choose(dialog, 2);
        EXPECT_TRUE(dialog.Press(page::kDelete));
        EXPECT_TRUE(dialog.Press(page::kAddNew));
        EXPECT_EQ(Lines(dialog), (Strings{"Technology", "Trevant World News [disabled]", "New"}));
        EXPECT_TRUE(dialog.Press(page::kHideDescriptions));
        // The box was checked at the start, so one press clears it.
        EXPECT_TRUE(dialog.Press(page::kOfferNewFeeds));
        EXPECT_TRUE(Press(sheet, Sheet::kOk));
      }),
      1);

  const std::vector<CFeedListEntry> saved = Saved();
  // The names come back without the suffix; the switched-off state is held in Disabled alone.
  ASSERT_EQ(Names(saved), (Strings{"Technology", "Trevant World News", "New"}));
  EXPECT_EQ(saved[0].Url, "http://a.example/technology.rss");
  EXPECT_EQ(saved[0].TimeToLive, 90);
  EXPECT_TRUE(saved[1].Disabled);
  EXPECT_FALSE(saved[2].Disabled);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_FALSE(options_.Snapshot().ShowHeadlineDescriptions);
  EXPECT_FALSE(options_.Snapshot().DiscoverNewFeeds);
}

TEST_F(MyContentManagerPageTest, CancelLeavesTheFileAsItWas) {
  // The raw text is compared, so a rewrite of the same entries in another layout would be noticed
  // too.
  const std::string before = testing_support::ReadFile(path_);
  EXPECT_EQ(Run([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              Choose(dialog, 1);
              EXPECT_TRUE(dialog.Press(page::kDelete));
              EXPECT_TRUE(dialog.Press(page::kHideDescriptions));
              EXPECT_TRUE(Press(sheet, Sheet::kCancel));
            }),
            0);
  EXPECT_EQ(testing_support::ReadFile(path_), before);
  // No option was set beforehand, so the value expected here is the default that the page showed.
  EXPECT_TRUE(options_.Snapshot().ShowHeadlineDescriptions);
}

TEST_F(MyContentManagerPageTest, FeedInformationAnswerCancelsTheSheetAndIsReported) {
  actions_.add_content = [](ui::Window*, bool, std::vector<CFeedListEntry>&) {
    return kAddContentFeedInfo;
  };
  const std::string before = testing_support::ReadFile(path_);
  EXPECT_EQ(Run([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              Choose(dialog, 1);
              // Leaves a change pending, so that the unchanged file at the end proves that it was
              // dropped.
              EXPECT_TRUE(dialog.Press(page::kDelete));
              EXPECT_TRUE(dialog.Press(page::kAddNew));
              // The test presses no sheet button itself; AddNew cancelled the sheet on the
              // dialog's answer.
              EXPECT_TRUE(sheet.IsClosed());
            }),
            0);
  EXPECT_TRUE(feed_info_requested_);
  EXPECT_EQ(testing_support::ReadFile(path_), before);
}

// A list file that does not load whole is not overwritten with the part that was read.
TEST_F(MyContentManagerPageTest, DamagedListFileIsNotOverwritten) {
  // The second entry has nothing but an address, so the load is not whole, yet the first entry is
  // read and shown.
  const std::string damaged = "<FeedList>" + EntryXml("http://a.example/", "A", 5, false) +
                              "<Entry><Url>http://b.example/</Url></Entry></FeedList>";
  testing_support::WriteFile(path_, damaged);
  EXPECT_EQ(Run([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              EXPECT_EQ(Lines(dialog), (Strings{"A"}));
              // OK still closes the sheet with 1, because Apply accepts the page whether or not
              // the list could be saved.
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  EXPECT_EQ(testing_support::ReadFile(path_), damaged);
}

TEST_F(MyContentManagerPageTest, MissingListFileStartsEmptyAndIsWrittenOnOk) {
  // Removes the file that SetUp wrote, so the page finds none to load.
  std::remove(path_.c_str());
  CFeedListEntry added;
  added.Url = "http://c.example/new.rss";
  added.Name = "New";
  actions_.add_content = [&](ui::Window*, bool, std::vector<CFeedListEntry>& entries) {
    entries.push_back(added);
    return ui::kIdOk;
  };
  EXPECT_EQ(Run([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              EXPECT_TRUE(Lines(dialog).empty());
              EXPECT_TRUE(dialog.Press(page::kAddNew));
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  // One entry added to an empty list is enough to create the file again.
  EXPECT_EQ(Names(Saved()), (Strings{"New"}));
}

}  // namespace
