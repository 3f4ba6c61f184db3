// The fields on the real toolbar window with the Trevant brand: the toolbar is the fields' field
// interface and runs the field set's operations, word buttons included.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/testing/qt_application_environment.h"
#include "search/fields/field_toolbar.h"
#include "search/fields/search_field_droplist.h"
#include "search/fields/search_field_textbox.h"
#include "search/fields/search_fields.h"
#include "search/toolbar_placeholders.h"
#include "toolbar/builtin_images.h"
#include "toolbar/search_bar_fixture.h"

namespace ui = platform::ui;
using namespace std::chrono_literals;

namespace {

// Builds a complete search bar from the brand folder; the band, options, engines and frame handle
// come from the base fixture, and only the bar itself is owned here.
class SearchBarFieldsTest : public search_bar_testing::SearchBarTest {
 protected:
  CSearchBar& MakeFieldsToolbar() {
    brand_ = std::make_unique<BrandConfiguration>(folder_);
    // The brand and the engines are loaded before the bar is made, since the bar receives pointers
    // to both and builds its buttons and fields from them.
    brand_->Read(options_);
    engines_.Load(folder_, nullptr);
    ui::Window* frame = ui::test::MakeFrame(nullptr, {0, 0, 900, 28});
    frame_ = frame->handle();
    fields_bar_ = std::make_unique<CSearchBar>(band_, brand_.get(), &options_, &engines_);
    EXPECT_TRUE(fields_bar_->Create(*frame));
    frame->Show();
    // Work posted while the bar was created and shown is done before the test looks at it.
    ui::ProcessPendingMessages();
    return *fields_bar_;
  }
  void TearDown() override {
    // The bar goes before the base fixture's own cleanup, because it holds pointers to the brand,
    // the options and the engines.
    fields_bar_.reset();
    SearchBarTest::TearDown();
  }
  int EngineCommand(const std::string& id) {
    for (const SearchEngine& engine : engines_.entries()) {
      if (engine.id == id) return engine.commandId;
    }
    // An unknown id gives 0, so a misspelt engine shows up as a switch that does not happen.
    return 0;
  }
  void Send(int command) {
    // The command is handled before SendMessage returns; the queue is then emptied for whatever
    // the handling posted.
    ui::SendMessage(fields_bar_->handle(), {ui::msg::kCommand, ui::PackCommand(command, 0), 0});
    ui::ProcessPendingMessages();
  }

  std::unique_ptr<CSearchBar> fields_bar_;
};

// Carries one query through three engines in turn, so each step relies on the state the step
// before left behind.
TEST_F(SearchBarFieldsTest, TheBrandsEnginesGetTheirFieldsOnTheToolbar) {
  CSearchBar& bar = MakeFieldsToolbar();
  ui::Toolbar& buttons = *bar.toolbar();
  ASSERT_NE(bar.CurrentEngine(), nullptr);
  ASSERT_EQ(bar.CurrentEngine()->id, "web");
  ASSERT_EQ(bar.fields().size(), 1u);
  EXPECT_EQ(buttons.ButtonAt(2)->command, 13000);
  EXPECT_EQ(buttons.ButtonAt(2)->width, 180);
  EXPECT_EQ(bar.PrimaryField(), bar.fields()[0]);
  EXPECT_FALSE(bar.GoButton()->IsEnabled()) << "the required query is empty";

  // The text is entered under the first engine and must turn up in the new primary field after the
  // switch, although the field set is rebuilt.
  bar.PrimaryField()->SetValue("glass frogs");
  Send(EngineCommand("images"));
  ASSERT_EQ(bar.fields().size(), 2u);
  EXPECT_EQ(bar.PrimaryField()->Value(), "glass frogs");
  EXPECT_EQ(bar.fields()[1]->Value(), "any") << "the combo box's default choice";
  EXPECT_EQ(buttons.ButtonByCommand(kGoButtonId)->width, 44);
  EXPECT_EQ(bar.GoButton()->Text(), "Find");
  EXPECT_TRUE(bar.GoButton()->IsEnabled());
  // The query's words follow the highlight button, which is shown now that there are words.
  const int highlight = buttons.CommandToIndex(kHighlightButtonId);
  EXPECT_FALSE(buttons.ButtonAt(highlight)->state & ui::button_state::kHidden);
  EXPECT_EQ(buttons.ButtonAt(highlight + 1)->command, 11000);
  EXPECT_EQ(buttons.ButtonAt(highlight + 1)->text, "glass");
  EXPECT_EQ(buttons.ButtonAt(highlight + 2)->text, "frogs");
  // Two words take the identifiers 11000 and 11001, so the last one in use is 11001.
  EXPECT_EQ(bar.last_word_button_id(), 11001);

  Send(kGoButtonId);
  ASSERT_EQ(band_.navigations.size(), 1u);
  // The space of the query becomes "+" in the address, and the combo box adds its value as the
  // second parameter.
  EXPECT_EQ(band_.navigations[0], "http://127.0.0.1:8631/search/images?q=glass+frogs&size=any");

  Send(EngineCommand("news"));
  ASSERT_EQ(bar.fields().size(), 2u);
  // A drop list has no control laid over its button: the choice is the button's own text.
  EXPECT_EQ(buttons.ButtonAt(2)->text, "World");
  EXPECT_NE(dynamic_cast<CSearchFieldDroplist*>(bar.fields()[0]), nullptr);
  // The primary field need not be the first one: here the drop list comes before it.
  EXPECT_EQ(bar.PrimaryField(), bar.fields()[1]);
  EXPECT_EQ(bar.PrimaryField()->Value(), "glass frogs");

  // A shorter query drops the buttons it no longer needs, and each word's tip names its word; an
  // empty one leaves no word buttons and hides the highlight button again.
  bar.PrimaryField()->SetValue("\"glass frogs\"");
  // A value set by code is not reported as typing, so the word buttons change only after this
  // call.
  bar.RefreshSearchState();
  // A quoted phrase counts as one word and loses its quotes on the button, leaving 11000 as the
  // only identifier.
  EXPECT_EQ(buttons.ButtonByCommand(11000)->text, "glass frogs");
  EXPECT_FALSE(buttons.ButtonByCommand(11001));
  EXPECT_EQ(bar.last_word_button_id(), 11000);
  ui::TooltipTextRequest request;
  request.header.code = ui::notify_code::kTooltipText;
  request.command = 11000;
  // The request travels as a pointer to its header, and the answer is written back into `request`,
  // which therefore has to live until the call returns.
  ui::SendMessage(bar.handle(),
                  {ui::msg::kNotify, 0, reinterpret_cast<ui::LParam>(&request.header)});
  EXPECT_EQ(request.text, "Search for the next occurrence of \"glass frogs\" in the page");
  const ui::Image picture = ui::RenderWindow(*ui::FindWindow(frame_));
  // Only the writing of the picture is checked here, not its content.
  EXPECT_TRUE(picture.SavePng(ui::testing::ArtifactsDir() + "/search_bar_fields.png"));

  // Words are shown as typed: "&" is a word of its own and keeps its text on its button.
  bar.PrimaryField()->SetValue("cats & AT&T");
  bar.RefreshSearchState();
  // The drawn text is compared rather than the stored one, because a button may treat "&" as a
  // mnemonic mark and not paint it.
  EXPECT_EQ(buttons.DrawnText(buttons.CommandToIndex(11000)), "cats");
  EXPECT_EQ(buttons.DrawnText(buttons.CommandToIndex(11001)), "&");
  EXPECT_EQ(buttons.DrawnText(buttons.CommandToIndex(11002)), "AT&T");

  bar.PrimaryField()->SetValue("");
  bar.RefreshSearchState();
  EXPECT_FALSE(buttons.ButtonByCommand(11000));
  // One below the first identifier means that the range of word buttons is empty.
  EXPECT_EQ(bar.last_word_button_id(), 10999);
  EXPECT_TRUE(buttons.ButtonByCommand(kHighlightButtonId)->state & ui::button_state::kHidden);
  EXPECT_FALSE(bar.GoButton()->IsEnabled());
}

}  // namespace
