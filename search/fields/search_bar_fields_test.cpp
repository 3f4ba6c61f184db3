// The fields on the real toolbar window with the Trevant brand: the toolbar implements the field
// interface and fills its field hooks with the field set's operations.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "host/toolbar_placeholders.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "search/fields/field_toolbar.h"
#include "search/fields/search_field_droplist.h"
#include "search/fields/search_field_textbox.h"
#include "search/fields/search_fields.h"
#include "toolbar/builtin_images.h"
#include "toolbar/search_bar_fixture.h"

namespace ui = platform::ui;
using namespace std::chrono_literals;

namespace {

class FieldsSearchBar : public CSearchBar, public CFieldToolbar {
 public:
  using CSearchBar::CSearchBar;

  ui::Toolbar* FieldBar() const override { return toolbar(); }
  int FirstFieldPosition() const override {
    const ui::Toolbar* bar = toolbar();
    return bar == nullptr ? 2 : bar->CommandToIndex(kEngineButtonId) + 1;
  }
  void FieldFocusChanged(ui::WindowHandle field) override { host().FieldFocusChanged(field); }
  void FocusNextField() override { CSearchBar::FocusNextField(); }
  void FieldSetChanged() override { SyncFieldPointers(); }
  void LayoutChildWindows() override { CSearchBar::LayoutChildWindows(); }
  void FieldValueChanged() override { RefreshSearchState(); }
  ui::ButtonImage MagnifierImage() const override { return {0, builtin_images::kSearchImage}; }
  ui::Button* GoButton() const override {
    return go_button() == nullptr ? nullptr : go_button()->button();
  }
  bool ShowsWordButtons() const override { return options().Snapshot().ShowWordSearchButtons; }
  bool ShowsHighlightButton() const override { return options().Snapshot().ShowHighlightButton; }
  // The plan's content is checked by the field set's own tests.
  void ApplyWordButtons(const WordButtonPlan&) override { ++word_button_updates; }
  std::string FillToolbarPlaceholders(std::string_view text) const override {
    return FillPlaceholders(text, options().Snapshot());
  }

  int word_button_updates = 0;

 protected:
  void RebuildFields(const SearchEngine* engine) override {
    ::RebuildFields(*this, owned_fields(), engine);
  }
  void RepositionFields() override { ::RepositionFields(fields()); }
  void RefreshSearchState() override { ::RefreshSearchState(*this, CurrentEngine(), fields()); }
};

class SearchBarFieldsTest : public search_bar_testing::SearchBarTest {
 protected:
  FieldsSearchBar& MakeFieldsToolbar() {
    brand_ = std::make_unique<BrandConfiguration>(folder_);
    brand_->Read(options_);
    engines_.Load(folder_, nullptr);
    ui::Window* frame = ui::test::MakeFrame(nullptr, {0, 0, 900, 28});
    frame_ = frame->handle();
    fields_bar_ = std::make_unique<FieldsSearchBar>(band_, brand_.get(), &options_, &engines_);
    EXPECT_TRUE(fields_bar_->Create(*frame));
    frame->Show();
    ui::ProcessPendingMessages();
    return *fields_bar_;
  }
  void TearDown() override {
    fields_bar_.reset();
    SearchBarTest::TearDown();
  }
  int EngineCommand(const std::string& id) {
    for (const SearchEngine& engine : engines_.entries()) {
      if (engine.id == id) return engine.commandId;
    }
    return 0;
  }
  void Send(int command) {
    ui::SendMessage(fields_bar_->handle(), {ui::msg::kCommand, ui::PackCommand(command, 0), 0});
    ui::ProcessPendingMessages();
  }

  std::unique_ptr<FieldsSearchBar> fields_bar_;
};

TEST_F(SearchBarFieldsTest, TheBrandsEnginesGetTheirFieldsOnTheToolbar) {
  FieldsSearchBar& bar = MakeFieldsToolbar();
  ui::Toolbar& buttons = *bar.toolbar();
  ASSERT_NE(bar.CurrentEngine(), nullptr);
  ASSERT_EQ(bar.CurrentEngine()->id, "web");
  ASSERT_EQ(bar.fields().size(), 1u);
  EXPECT_EQ(buttons.ButtonAt(2)->command, 13000);
  EXPECT_EQ(buttons.ButtonAt(2)->width, 180);
  EXPECT_EQ(bar.PrimaryField(), bar.fields()[0]);
  EXPECT_FALSE(bar.GoButton()->IsEnabled()) << "the required query is empty";

  bar.PrimaryField()->SetValue("glass frogs");
  Send(EngineCommand("images"));
  ASSERT_EQ(bar.fields().size(), 2u);
  EXPECT_EQ(bar.PrimaryField()->Value(), "glass frogs");
  EXPECT_EQ(bar.fields()[1]->Value(), "any") << "the combo box's default choice";
  EXPECT_EQ(buttons.ButtonByCommand(kGoButtonId)->width, 44);
  EXPECT_EQ(bar.GoButton()->Text(), "Find");
  EXPECT_TRUE(bar.GoButton()->IsEnabled());
  EXPECT_GT(bar.word_button_updates, 0);

  Send(kGoButtonId);
  ASSERT_EQ(band_.navigations.size(), 1u);
  EXPECT_EQ(band_.navigations[0], "http://127.0.0.1:8631/search/images?q=glass+frogs&size=any");

  Send(EngineCommand("news"));
  ASSERT_EQ(bar.fields().size(), 2u);
  EXPECT_EQ(buttons.ButtonAt(2)->text, "World");
  EXPECT_NE(dynamic_cast<CSearchFieldDroplist*>(bar.fields()[0]), nullptr);
  EXPECT_EQ(bar.PrimaryField(), bar.fields()[1]);
  EXPECT_EQ(bar.PrimaryField()->Value(), "glass frogs");

  const ui::Image picture = ui::RenderWindow(*ui::FindWindow(frame_));
  EXPECT_TRUE(picture.SavePng(ui::testing::ArtifactsDir() + "/search_bar_fields.png"));
}

}  // namespace
