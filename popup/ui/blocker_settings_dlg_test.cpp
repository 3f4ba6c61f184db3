/*
 * Runs the popup blocker page in a real property sheet and checks what reaches the options and the
 * registry. A test prepares lists, options or sound files, then hands RunPage a callback that
 * plays the person on the live page and presses OK or Cancel. The page is built inside RunPage, so
 * the preparation has to come first. Stored results are read back from the registry or the options
 * once the sheet has closed. Sound playback goes to a recorder and file choosing to the scripted
 * modal handler, so no real dialog has to be answered.
 */
#include "popup/ui/blocker_settings_dlg.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "popup/numbered_values.h"
#include "popup/ui/blocker_sounds.h"
#include "popup/ui/blocker_ui_fixture.h"

namespace {

namespace ui = platform::ui;
namespace page = blocker_page;
using Strings = std::vector<std::string>;

// The base classes are built before these members, which matters because the initializer of
// sources_ already asks sandbox_ for its data folder.
class BlockerSettingsPageTest : public popup_ui_testing::BlockerUiFixture {
 protected:
  using Act = std::function<void(ui::PropertySheet&, ui::Dialog&)>;

  // Runs the page in its sheet; `act` plays the person and presses a sheet button.
  bool RunPage(const Act& act) {
    // Installed before Run, which calls it in place of a person. It refers to `act`, so it is good
    // for this one call, and the next RunPage replaces it. A failing ASSERT_NE leaves the lambda,
    // not RunPage.
    handler_->sheet = [&](ui::PropertySheet& sheet) {
      ui::Dialog* dialog = sheet.PageWindow(0);
      ASSERT_NE(dialog, nullptr);
      act(sheet, *dialog);
    };
    // The page receives its own copy of sources_, so a test changes that member before calling
    // RunPage. Declared ahead of the sheet, the page is also destroyed after it, as it must
    // outlive the run.
    CBlockerSettingsDlg dlg(options_, lists_, sources_);
    // The page alone in a sheet; the settings sheet's own tests run it among the others.
    ui::PropertySheet sheet("Settings");
    sheet.AddPage(dlg.Page());
    // OK makes Run return 1, even when nothing on the page was changed; after Cancel the result
    // differs and RunPage returns false.
    const bool applied = sheet.Run(nullptr, 0) == 1;
    custom_sounds_after_ = dlg.custom_sounds();
    return applied;
  }
  static void Ok(ui::PropertySheet& sheet) {
    EXPECT_TRUE(sheet.PressButton(ui::PropertySheet::SheetButton::kOk));
  }
  static Strings Items(const ui::ListBox* list) {
    Strings items;
    for (int i = 0; i < list->Count(); ++i) items.push_back(list->ItemText(i));
    return items;
  }
  static Strings Items(const ui::ComboBox* combo) {
    Strings items;
    for (int i = 0; i < combo->Count(); ++i) items.push_back(combo->ItemText(i));
    return items;
  }
  // The add-site box gains or loses the keyboard focus, as the window system tells it.
  static void Focus(ui::Dialog& dialog, ui::MessageId change) {
    // Sent straight to the box, so the tests do not depend on which window really has the focus.
    dialog.Control<ui::Edit>(page::kSiteEdit)->Dispatch({change, 0, 0});
  }
  // As a person who clicks into the add-site box, types and presses "Add Site" (the focus moves
  // to the button).
  static void AddSite(ui::Dialog& dialog, const std::string& typed) {
    auto* edit = dialog.Control<ui::Edit>(page::kSiteEdit);
    Focus(dialog, ui::msg::kSetFocus);
    // The hint must be gone before typing begins, or it would mix with the person's text.
    EXPECT_EQ(edit->Text(), "");
    edit->SetText(typed);
    EXPECT_TRUE(dialog.Press(page::kAddSite));
  }
  // The person chooses an item of a list box (-1: none).
  static void Choose(ui::Dialog& dialog, int list_id, int index) {
    auto* list = dialog.Control<ui::ListBox>(list_id);
    list->SetCurrentSelection(index);
    // The notification is dispatched by hand, so that the page runs the code that answers a
    // person's click, such as enabling or disabling the button beside the list.
    dialog.Dispatch({ui::msg::kCommand,
                     ui::PackCommand(list_id, ui::command_code::kSelectionChange),
                     static_cast<ui::LParam>(list->handle())});
  }
  // The person picks an entry of the sound list.
  static void ChooseSound(ui::Dialog& dialog, int index) {
    auto* sounds = dialog.Control<ui::ComboBox>(page::kSoundList);
    sounds->SetCurrentIndex(index);
    dialog.Dispatch({ui::msg::kCommand,
                     ui::PackCommand(page::kSoundList, ui::command_code::kSelectionChange),
                     static_cast<ui::LParam>(sounds->handle())});
  }
  // Reads the registry values rather than lists_, so it shows what was really written, in the
  // order of the value numbers.
  Strings StoredHistory() { return LoadNumberedValues(DefaultPopupListKeys().history, "Blocked"); }
  std::string SoundFolder() const { return sandbox_.DataDir() + "/sounds/"; }

  std::shared_ptr<ui::ScriptedModalHandler> handler_ = std::make_shared<ui::ScriptedModalHandler>();
  ui::ScopedModalHandler scoped_handler_{handler_};
  CBlockerSettingsDlg::Sources sources_{
      SoundFolder(), "", [this](const std::string& path) { sounds_played_.push_back(path); }};
  Strings custom_sounds_after_;
};

TEST_F(BlockerSettingsPageTest, AddSiteKeepsTheHostOfWhatWasTyped) {
  ASSERT_TRUE(RunPage([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
    auto* edit = dialog.Control<ui::Edit>(page::kSiteEdit);
    auto* allowed = dialog.Control<ui::ListBox>(page::kAllowedSites);
    EXPECT_EQ(edit->Text(), "Ex: example.com");
    // The hint itself is never added.
    EXPECT_TRUE(dialog.Press(page::kAddSite));
    EXPECT_EQ(allowed->Count(), 0);

    AddSite(dialog, "https://Shop.Example/deals/today.html");
    AddSite(dialog, "   \t ");
    AddSite(dialog, "  www.Example.com  ");
    AddSite(dialog, "shop.example");  // already there without regard to case
    // Enter in the box adds as the button does, and leaves the sheet open.
    Focus(dialog, ui::msg::kSetFocus);
    edit->SetText("http://enter.test/");
    edit->Dispatch({ui::msg::kKeyDown, ui::key::kReturn, 0});
    EXPECT_FALSE(sheet.IsClosed());
    // The order ignores case: "enter.test" stands before "Shop.Example", although a plain byte
    // comparison would put the capital S first.
    EXPECT_EQ(Items(allowed), (Strings{"enter.test", "Shop.Example", "www.Example.com"}));
    // The box, left without the focus, shows the hint again; focus in and out brings it back too.
    EXPECT_EQ(edit->Text(), "Ex: example.com");
    Focus(dialog, ui::msg::kSetFocus);
    EXPECT_EQ(edit->Text(), "");
    Focus(dialog, ui::msg::kKillFocus);
    EXPECT_EQ(edit->Text(), "Ex: example.com");
    // Adding sites is the one change made so far, so this shows that it marks the page as changed.
    EXPECT_TRUE(sheet.IsApplyEnabled());
    // The picture has to be taken while the sheet is open, since its window is what gets rendered.
    // Just the saving is checked, not the look.
    EXPECT_TRUE(ui::RenderWindow(*sheet.window())
                    .SavePng(ui::testing::ArtifactsDir() + "/blocker_settings_page.png"));
    Ok(sheet);
  }));
  // A second object on the same keys has to read the registry; asking lists_ would not prove that
  // anything was stored.
  PopupLists stored(DefaultPopupListKeys());
  stored.ReloadSiteLists();
  EXPECT_EQ(stored.AllowedSites(), (Strings{"enter.test", "Shop.Example", "www.Example.com"}));
}

// An entry such as example.org also covers news.example.org. Removing just the chosen
// news.example.org would leave it allowed through the wider entry, so both must go, while
// kept.test matches neither and stays.
TEST_F(BlockerSettingsPageTest, RemovingAnAllowedSiteAlsoRemovesTheEntriesThatMatchIt) {
  for (const char* host : {"example.org", "news.example.org", "kept.test"}) lists_.AllowHost(host);
  lists_.SaveSiteLists();
  ASSERT_TRUE(RunPage([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
    auto* allowed = dialog.Control<ui::ListBox>(page::kAllowedSites);
    ASSERT_EQ(Items(allowed), (Strings{"example.org", "kept.test", "news.example.org"}));
    // Without a chosen site the button does nothing.
    EXPECT_TRUE(dialog.Press(page::kBlockSelected));
    EXPECT_EQ(allowed->Count(), 3);
    // The button follows the person's choice in the list.
    Choose(dialog, page::kAllowedSites, -1);
    EXPECT_FALSE(dialog.Press(page::kBlockSelected));
    Choose(dialog, page::kAllowedSites, allowed->FindStringExact("news.example.org"));
    EXPECT_TRUE(dialog.Press(page::kBlockSelected));
    Ok(sheet);
  }));
  PopupLists stored(DefaultPopupListKeys());
  stored.ReloadSiteLists();
  EXPECT_EQ(stored.AllowedSites(), Strings{"kept.test"});
}

TEST_F(BlockerSettingsPageTest, RecentSitesMoveToTheAllowedOnesAndTheHistoryIsSavedSorted) {
  for (const char* host : {"b.test", "a.test", "C.test", "d.test"}) lists_.RecordBlockedHost(host);
  // The history runs from newest to oldest: d.test was recorded last and comes first.
  ASSERT_EQ(StoredHistory(), (Strings{"d.test", "C.test", "a.test", "b.test"}));

  // Closing without applying keeps everything as it was.
  EXPECT_FALSE(RunPage([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
    // Clearing empties the list box at once, but the stored history changes only on apply, so
    // Cancel loses nothing.
    EXPECT_TRUE(dialog.Press(page::kClearRecent));
    EXPECT_EQ(dialog.Control<ui::ListBox>(page::kRecentSites)->Count(), 0);
    EXPECT_TRUE(sheet.PressButton(ui::PropertySheet::SheetButton::kCancel));
  }));
  EXPECT_EQ(StoredHistory(), (Strings{"d.test", "C.test", "a.test", "b.test"}));

  ASSERT_TRUE(RunPage([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
    auto* recent = dialog.Control<ui::ListBox>(page::kRecentSites);
    ASSERT_EQ(Items(recent), (Strings{"a.test", "b.test", "C.test", "d.test"}));
    // The selection is set without a notification here, so the button must go by the list's
    // current selection at the time of the press.
    recent->SetCurrentSelection(0);
    EXPECT_TRUE(dialog.Press(page::kAllowPopups));
    // Found by its text, so that this step does not depend on the index that the first move left
    // it at.
    recent->SetCurrentSelection(recent->FindStringExact("d.test"));
    EXPECT_TRUE(dialog.Press(page::kAllowPopups));
    EXPECT_EQ(Items(dialog.Control<ui::ListBox>(page::kAllowedSites)),
              (Strings{"a.test", "d.test"}));
    Ok(sheet);
  }));
  // What remains is written in the sorted order of the list box, so applying replaces the order of
  // recency. The in-memory history must agree, because the next recorded block builds on it.
  EXPECT_EQ(StoredHistory(), (Strings{"b.test", "C.test"}));
  EXPECT_EQ(lists_.BlockedHistory(), (Strings{"b.test", "C.test"}));
  EXPECT_TRUE(lists_.IsHostAllowed("a.test"));

  // The next block puts its host in front again.
  lists_.RecordBlockedHost("z.test");
  EXPECT_EQ(StoredHistory(), (Strings{"z.test", "b.test", "C.test"}));
}

TEST_F(BlockerSettingsPageTest, SoundListOffersTheBrandSoundFirstThenTheOthersThenBrowse) {
  testing_support::WriteFile(SoundFolder() + "alpha.wav", "RIFF");
  testing_support::WriteFile(SoundFolder() + "Brand.WAV", "RIFF");
  testing_support::WriteFile(SoundFolder() + "notes.txt", "text");
  // The spelling differs from the file's "Brand.WAV" on purpose: the brand sound has to be
  // recognized without regard to case. The text file must not be listed, as it does not match
  // "*.wav".
  sources_.brand_default_sound = SoundFolder() + "brand.wav";
  SaveCustomSounds({"/mine/bell.wav"});
  options_.Update([](Options& values) {
    values.BlockedPopupSoundFilename = "/MINE/BELL.WAV";
    values.PlaySoundWhenPopupBlocked = true;
    values.FlashCursorWhenPopupBlocked = true;
    values.AllowPopupsOnSecurePages = false;
  });

  ASSERT_TRUE(RunPage([this](ui::PropertySheet& sheet, ui::Dialog& dialog) {
    auto* sounds = dialog.Control<ui::ComboBox>(page::kSoundList);
    // Built-in sounds appear in brackets and custom ones without. The option's path differs from
    // the custom sound only in case, so index 2 is the current entry.
    EXPECT_EQ(Items(sounds),
              (Strings{"[Brand.WAV]", "[alpha.wav]", "bell.wav", "Browse for a Custom Sound"}));
    EXPECT_EQ(sounds->CurrentIndex(), 2);
    EXPECT_TRUE(dialog.Control<ui::CheckBox>(page::kPlaySound)->IsChecked());
    EXPECT_TRUE(dialog.Control<ui::CheckBox>(page::kFlashCursor)->IsChecked());
    EXPECT_FALSE(dialog.Control<ui::CheckBox>(page::kAllowSecure)->IsChecked());
    EXPECT_TRUE(dialog.Press(page::kTestSound));
    // The path played is the one from the list, not the upper-case spelling held in the options.
    EXPECT_EQ(sounds_played_, Strings{"/mine/bell.wav"});

    ChooseSound(dialog, 0);
    // Pressing a check box flips it: the sound switch goes from on to off and the secure pages
    // switch from off to on. The cursor switch is left alone and must come through apply
    // unchanged.
    EXPECT_TRUE(dialog.Press(page::kPlaySound));
    EXPECT_TRUE(dialog.Press(page::kAllowSecure));
    Ok(sheet);
  }));
  const Options applied = options_.Snapshot();
  // The option receives the full path as found in the folder, without the brackets shown in the
  // list.
  EXPECT_EQ(applied.BlockedPopupSoundFilename, SoundFolder() + "Brand.WAV");
  EXPECT_FALSE(applied.PlaySoundWhenPopupBlocked);
  EXPECT_TRUE(applied.FlashCursorWhenPopupBlocked);
  EXPECT_TRUE(applied.AllowPopupsOnSecurePages);
  // Saving and telling the other windows is the sheet owner's step.
  EXPECT_NE(StoredOptions().BlockedPopupSoundFilename, SoundFolder() + "Brand.WAV");
}

TEST_F(BlockerSettingsPageTest, WithoutAnySoundOnlyBrowseIsOfferedAndNothingPlays) {
  options_.Update([](Options& values) { values.BlockedPopupSoundFilename = "/old/choice.wav"; });
  ASSERT_TRUE(RunPage([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
    auto* sounds = dialog.Control<ui::ComboBox>(page::kSoundList);
    EXPECT_EQ(Items(sounds), Strings{"Browse for a Custom Sound"});
    // The browse entry is the current one here, yet it stands for no file. Testing it plays
    // nothing, and applying must keep the old path instead of replacing it.
    EXPECT_EQ(sounds->CurrentIndex(), 0);
    EXPECT_TRUE(dialog.Press(page::kTestSound));
    Ok(sheet);
  }));
  EXPECT_TRUE(sounds_played_.empty());
  EXPECT_EQ(options_.Snapshot().BlockedPopupSoundFilename, "/old/choice.wav");
}

TEST_F(BlockerSettingsPageTest, BrowsingAddsACustomSoundAndTheOldestOfFiveLeaves) {
  SaveCustomSounds({"/snd/c1.wav", "/snd/c2.wav", "/snd/c3.wav", "/snd/c4.wav", "/snd/c5.wav"});
  options_.Update([](Options& values) { values.BlockedPopupSoundFilename = "/snd/c3.wav"; });
  Strings initial_files;
  std::optional<std::string> answer;
  // The handler reads `answer` at the moment of the call, so each step below sets it before
  // choosing the browse entry. An empty optional means that the person cancelled.
  handler_->file_open = [&](const ui::FileOpenRequest& request) {
    initial_files.push_back(request.initial_file);
    EXPECT_EQ(request.filters.size(), 2u);
    return answer;
  };

  ASSERT_TRUE(RunPage([&](ui::PropertySheet& sheet, ui::Dialog& dialog) {
    auto* sounds = dialog.Control<ui::ComboBox>(page::kSoundList);
    ASSERT_EQ(sounds->CurrentIndex(), 2);
    answer = "/snd/new.wav";
    // With five sounds at 0 to 4, browse is item 5. Adding new.wav drops c1.wav from the front, so
    // there are again five sounds and browse stays at 5 for the later steps.
    ChooseSound(dialog, 5);
    EXPECT_EQ(Items(sounds), (Strings{"c2.wav", "c3.wav", "c4.wav", "c5.wav", "new.wav",
                                      "Browse for a Custom Sound"}));
    EXPECT_EQ(sounds->CurrentIndex(), 4);

    answer.reset();  // cancelled: the previous choice comes back
    ChooseSound(dialog, 5);
    EXPECT_EQ(sounds->CurrentIndex(), 4);

    answer = "/SND/C2.WAV";  // already listed: chosen, not added
    ChooseSound(dialog, 5);
    EXPECT_EQ(sounds->CurrentIndex(), 0);
    EXPECT_EQ(sounds->Count(), 6);
    Ok(sheet);
  }));
  // The file dialog opens at the choice made before browsing: first c3.wav, then new.wav twice,
  // because the cancelled attempt left new.wav chosen.
  EXPECT_EQ(initial_files, (Strings{"/snd/c3.wav", "/snd/new.wav", "/snd/new.wav"}));
  // LoadCustomSounds cuts its result to five, so it could not reveal a leftover sixth value; the
  // raw count that follows can.
  EXPECT_EQ(LoadCustomSounds(),
            (Strings{"/snd/c2.wav", "/snd/c3.wav", "/snd/c4.wav", "/snd/c5.wav", "/snd/new.wav"}));
  // No sixth value is left behind.
  EXPECT_EQ(LoadNumberedValues(OptionsKeyPath("Options"), "CustomPopupBlockedSound").size(), 5u);
  // The last answer was "/SND/C2.WAV", but the entry already listed was chosen, so its own
  // spelling is stored.
  EXPECT_EQ(options_.Snapshot().BlockedPopupSoundFilename, "/snd/c2.wav");
}

}  // namespace
