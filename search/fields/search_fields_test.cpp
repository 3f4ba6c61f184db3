#include "search/fields/search_fields.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "search/fields/field_keys.h"
#include "search/fields/fields_fixture.h"
#include "search/fields/search_field_combobox.h"
#include "search/fields/search_field_droplist.h"
#include "search/fields/search_field_textbox.h"
#include "search/run_search.h"
#include "search/search_history.h"
#include "testing/sandbox.h"

namespace ui = platform::ui;
namespace reg = platform::registry;
using namespace std::chrono_literals;

namespace {

SearchFieldSpec Text(std::string name, std::string prompt = "", std::uint32_t history = 0,
                     std::uint32_t size = 120) {
  SearchFieldSpec spec;
  spec.name = std::move(name);
  spec.type = FieldType::Textbox;
  spec.size = size;
  spec.urlsubstitute = "%" + spec.name + "%";
  spec.emptytext = std::move(prompt);
  spec.historysize = history;
  return spec;
}

SearchFieldSpec Combo(std::string name, std::string prompt, std::vector<ComboItem> items) {
  SearchFieldSpec spec = Text(std::move(name), std::move(prompt));
  spec.type = FieldType::Combobox;
  spec.size = 100;
  spec.comboItems = std::move(items);
  return spec;
}

SearchFieldSpec Primary(SearchFieldSpec spec) {
  spec.primary = true;
  spec.required = true;
  return spec;
}

SearchEngine Engine(std::string id, std::vector<SearchFieldSpec> specs) {
  SearchEngine engine;
  engine.id = std::move(id);
  engine.url = "http://127.0.0.1/?";
  for (const auto& spec : specs) engine.url += spec.name + "=" + spec.urlsubstitute + "&";
  engine.fields = std::move(specs);
  return engine;
}

void StoreLastValue(const std::string& engine, const std::string& field, const std::string& v) {
  WriteLastValue(FieldHistoryKeyPath(engine, field), v);
}

class SearchFieldsTest : public ::testing::Test {
 protected:
  SearchFieldsTest() {
    bar_ = std::make_unique<FieldsTestToolbar>();
    QApplication::setActiveWindow(bar_->frame()->widget());
  }
  ~SearchFieldsTest() override { bar_.reset(); }

  template <typename T>
  T* FieldAt(std::size_t index) {
    return dynamic_cast<T*>(bar_->fields.at(index).get());
  }
  bool GoEnabled() { return bar_->GoButton()->IsEnabled(); }
  // Hands a key to the focused field as the band's keyboard translation does.
  ui::MessageResult Forward(ui::WindowHandle field, ui::MessageId id, int key) {
    ui::Message message{id, static_cast<ui::WParam>(key), 0};
    return ui::SendMessage(field,
                           {ui::msg::kForwardMessage, 0, reinterpret_cast<ui::LParam>(&message)});
  }
  std::vector<int> ToolbarCommands() {
    ui::ProcessPendingMessages();
    return bar_->commands.Commands();
  }
  void Focus(ui::Window* window) {
    window->SetFocus();
    ASSERT_TRUE(ui::RunMessageLoopUntil([&] { return window->HasFocus(); }, 2s));
  }

  testing_support::Sandbox sandbox_;
  std::unique_ptr<FieldsTestToolbar> bar_;
};

TEST(FieldKeysTest, TheKeyTableSplitsKeysBetweenFieldAndBrowser) {
  struct Case {
    ui::MessageId id;
    int key;
    ui::LParam modifiers;
    FieldKeyAction action;
  };
  const ui::MessageId down = ui::msg::kKeyDown;
  const ui::MessageId up = ui::msg::kKeyUp;
  const ui::LParam ctrl = ui::key_modifier::kControl;
  const Case cases[] = {
      {up, ui::key::kReturn, 0, FieldKeyAction::kSearch},
      {down, ui::key::kReturn, 0, FieldKeyAction::kSwallow},
      {down, ui::key::kTab, ui::key_modifier::kShift, FieldKeyAction::kNextField},
      {up, ui::key::kTab, 0, FieldKeyAction::kToBrowser},
      {down, ui::key::kBack, 0, FieldKeyAction::kToField},
      {up, ui::key::kDelete, 0, FieldKeyAction::kToField},
      {down, ui::key::kHome, 0, FieldKeyAction::kToField},
      {down, ui::key::kDown, 0, FieldKeyAction::kToField},
      {down, 'V', ctrl, FieldKeyAction::kToField},
      {up, 'X', ctrl, FieldKeyAction::kToField},
      {down, ui::key::kInsert, ctrl, FieldKeyAction::kToField},
      {down, 'V', 0, FieldKeyAction::kToBrowser},
      {down, ui::key::kInsert, 0, FieldKeyAction::kToBrowser},
      {down, 'A', ctrl, FieldKeyAction::kToBrowser},
      {down, ui::key::kF1, 0, FieldKeyAction::kToBrowser},
      {down, ui::key::kEscape, 0, FieldKeyAction::kToBrowser},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyFieldKey({c.id, static_cast<ui::WParam>(c.key), c.modifiers}), c.action)
        << "key " << c.key << " message " << c.id;
  }
}

TEST_F(SearchFieldsTest, TextFieldsShowTheirPromptOnlyWhileEmptyAndUnfocused) {
  const SearchEngine engine =
      Engine("web", {Primary(Text("terms", "Search the web")), Text("site", "Site", 5)});
  bar_->Rebuild(&engine);
  ASSERT_EQ(bar_->fields.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto* field = FieldAt<CSearchFieldTextbox>(i);
    CFieldWindow* window = field->InnerWindow();
    SCOPED_TRACE(field->Spec().name);
    EXPECT_TRUE(window->PromptShown());
    EXPECT_EQ(window->control()->Text(), field->Spec().emptytext);
    EXPECT_FALSE(field->HasValue());
    EXPECT_EQ(field->Value(), "");

    Focus(window->control());
    EXPECT_FALSE(window->PromptShown());
    EXPECT_EQ(window->control()->Text(), "");
    EXPECT_EQ(bar_->focus_reports.back(), window->handle());

    field->SetValue("rivers");
    bar_->GoButton()->Enable();  // a disabled button cannot take the focus
    Focus(bar_->GoButton());
    EXPECT_EQ(bar_->focus_reports.back(), ui::WindowHandle::kNone);
    EXPECT_FALSE(window->PromptShown());
    EXPECT_EQ(field->Value(), "rivers");

    field->SetValue("");
    EXPECT_TRUE(window->PromptShown());
    EXPECT_EQ(window->control()->Text(), field->Spec().emptytext);
  }
}

TEST_F(SearchFieldsTest, EnterOnReleaseSearchesOnlyWithTextAndNeverReachesTheBrowser) {
  const SearchEngine engine = Engine("web", {Primary(Text("terms", "Search"))});
  bar_->Rebuild(&engine);
  auto* field = FieldAt<CSearchFieldTextbox>(0);
  const ui::WindowHandle box = field->InnerWindow()->handle();
  Focus(field->InnerWindow()->control());

  EXPECT_EQ(Forward(box, ui::msg::kKeyDown, ui::key::kReturn), 1);
  EXPECT_EQ(Forward(box, ui::msg::kKeyUp, ui::key::kReturn), 1);
  EXPECT_TRUE(ToolbarCommands().empty()) << "an empty field does not search";

  field->SetValue("owls");
  EXPECT_EQ(Forward(box, ui::msg::kKeyDown, ui::key::kReturn), 1);
  EXPECT_TRUE(ToolbarCommands().empty()) << "the press alone does not search";
  EXPECT_EQ(Forward(box, ui::msg::kKeyUp, ui::key::kReturn), 1);
  EXPECT_EQ(ToolbarCommands(), std::vector<int>{kSearchGoCommand});

  // The window system's own key path: the release reaches the control's handlers directly.
  field->InnerWindow()->control()->Dispatch({ui::msg::kKeyUp, ui::key::kReturn, 0});
  EXPECT_EQ(ToolbarCommands(), (std::vector<int>{kSearchGoCommand, kSearchGoCommand}));

  // Editing keys are not accelerators: the host delivers them to the field, which edits.
  EXPECT_EQ(Forward(box, ui::msg::kKeyDown, ui::key::kLeft), 0);
  EXPECT_EQ(Forward(box, ui::msg::kKeyDown, 'Q'), 0) << "other keys are the browser's";
}

// A field's prompt and text take the desktop theme's colours, so a dark theme shows them.
TEST_F(SearchFieldsTest, FieldTextFollowsTheThemesColours) {
  const QPalette before = QApplication::palette();
  QPalette dark = before;
  dark.setColor(QPalette::Text, QColor(250, 250, 250));
  dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
  QApplication::setPalette(dark);
  const SearchEngine engine = Engine("web", {Primary(Text("terms", "Search"))});
  bar_->Rebuild(&engine);
  auto* field = FieldAt<CSearchFieldTextbox>(0);
  QWidget* box = field->InnerWindow()->control()->widget();
  ASSERT_TRUE(field->InnerWindow()->PromptShown());
  EXPECT_EQ(box->palette().color(QPalette::Text), QColor(150, 150, 150));
  field->SetValue("owls");
  EXPECT_EQ(box->palette().color(QPalette::Text), QColor(250, 250, 250));
  QApplication::setPalette(before);
}

// Real typing through the window system: every typed change refreshes the Go button and the
// word buttons, and the release of Enter reaches the field before the browser could see it.
TEST_F(SearchFieldsTest, TypingRefreshesTheSearchStateAndEnterSearches) {
  const SearchEngine engine = Engine("web", {Primary(Text("terms", "Search", 5))});
  bar_->Rebuild(&engine);
  auto* field = FieldAt<CSearchFieldTextbox>(0);
  QWidget* box = field->InnerWindow()->control()->widget();
  QWidget* line = box->focusProxy() != nullptr ? box->focusProxy() : box;
  Focus(field->InnerWindow()->control());
  EXPECT_FALSE(GoEnabled());

  QTest::keyClicks(line, "red fox");
  EXPECT_TRUE(GoEnabled());
  ASSERT_TRUE(bar_->word_plan.has_value());
  EXPECT_EQ(bar_->word_plan->words, (std::vector<std::string>{"red", "fox"}));
  EXPECT_EQ(field->Value(), "red fox");

  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_EQ(ToolbarCommands(), std::vector<int>{kSearchGoCommand});
  ASSERT_TRUE(RunSearch(&engine, bar_->Pointers(), [](const std::string&) {}));

  // An entry chosen from the list and then edited is searched as typed.
  auto* combo = dynamic_cast<ui::ComboBox*>(field->InnerWindow()->control());
  combo->SetCurrentIndex(0);
  combo->Parent()->Dispatch(
      {ui::msg::kCommand, ui::PackCommand(13000, ui::command_code::kSelectionChange),
       static_cast<ui::LParam>(static_cast<std::uintptr_t>(combo->handle()))});
  QTest::keyClicks(line, "es");
  EXPECT_EQ(field->Value(), "red foxes");
  EXPECT_EQ(bar_->word_plan->words, (std::vector<std::string>{"red", "foxes"}));
}

TEST_F(SearchFieldsTest, TabMovesTheFocusToTheNextFieldAndFromTheLastToGo) {
  const SearchEngine engine = Engine(
      "people", {Primary(Text("name")), Combo("state", "State", {{"Ohio", "OH"}, {"Utah", "UT"}}),
                 Text("city", "City", 5)});
  bar_->Rebuild(&engine);
  ASSERT_EQ(bar_->fields.size(), 3u);
  auto* first = FieldAt<CSearchFieldTextbox>(0);
  first->SetValue("Grace");
  bar_->FieldValueChanged();
  ASSERT_TRUE(GoEnabled());
  Focus(first->InnerWindow()->control());

  EXPECT_EQ(Forward(first->InnerWindow()->handle(), ui::msg::kKeyDown, ui::key::kTab), 1);
  ASSERT_TRUE(ui::RunMessageLoopUntil([&] { return bar_->fields[1]->HasFocus(); }, 2s));

  bar_->fields[2]->TakeFocus();
  ASSERT_TRUE(ui::RunMessageLoopUntil([&] { return bar_->fields[2]->HasFocus(); }, 2s));
  auto* last = FieldAt<CSearchFieldTextbox>(2);
  EXPECT_EQ(Forward(last->InnerWindow()->handle(), ui::msg::kKeyDown, ui::key::kTab), 1);
  ASSERT_TRUE(ui::RunMessageLoopUntil([&] { return bar_->GoButton()->HasFocus(); }, 2s));
}

TEST_F(SearchFieldsTest, RequiredFieldsKeepGoDisabledUntilTheyHaveValues) {
  SearchFieldSpec state = Combo("state", "Pick a state", {{"Ohio", "OH"}, {"Utah", "UT"}});
  state.required = true;
  const SearchEngine engine = Engine("people", {Primary(Text("name", "Name")), state});
  bar_->Rebuild(&engine);
  auto* name = FieldAt<CSearchFieldTextbox>(0);
  auto* combo = FieldAt<CSearchFieldCombobox>(1);
  EXPECT_FALSE(GoEnabled());
  EXPECT_FALSE(combo->HasValue()) << "the prompt entry has no value";
  EXPECT_EQ(combo->Combo()->control()->Text(), "Pick a state");

  name->SetValue("Ada Lovelace");
  bar_->FieldValueChanged();
  EXPECT_FALSE(GoEnabled()) << "the required combo box still shows its prompt";
  ASSERT_TRUE(bar_->word_plan.has_value());
  EXPECT_EQ(bar_->word_plan->words, (std::vector<std::string>{"Ada", "Lovelace"}));

  combo->SetValue("UT");
  bar_->FieldValueChanged();
  EXPECT_TRUE(GoEnabled());
  EXPECT_EQ(combo->Value(), "UT");

  combo->SetValue("ut");  // values compare with case: nothing changes
  EXPECT_EQ(combo->Value(), "UT");
  name->SetValue("");
  bar_->FieldValueChanged();
  EXPECT_FALSE(GoEnabled());
  EXPECT_TRUE(bar_->word_plan->words.empty());
}

TEST_F(SearchFieldsTest, FocusOnAComboBoxOffersOnlyRealChoices) {
  const SearchEngine engine =
      Engine("people", {Combo("state", "State", {{"Ohio", "OH"}, {"Utah", "UT"}})});
  bar_->Rebuild(&engine);
  auto* combo = FieldAt<CSearchFieldCombobox>(0);
  auto* box = dynamic_cast<ui::ComboBox*>(combo->Combo()->control());
  ASSERT_EQ(box->Count(), 3);
  Focus(box);
  EXPECT_EQ(box->Count(), 2);
  EXPECT_EQ(box->ItemText(0), "Ohio");
  EXPECT_FALSE(combo->HasValue()) << "taking away the prompt chooses nothing";
  EXPECT_EQ(bar_->focus_reports.back(), box->handle());
  bar_->GoButton()->Enable();
  Focus(bar_->GoButton());
  EXPECT_EQ(box->CurrentIndex(), 0) << "with nothing chosen the prompt is chosen again";
  EXPECT_EQ(box->Text(), "State");

  Focus(box);
  box->SetCurrentIndex(1);
  Focus(bar_->GoButton());
  EXPECT_EQ(box->Count(), 3);
  EXPECT_EQ(box->ItemText(0), "State");
  EXPECT_EQ(combo->Value(), "UT") << "the choice survives the prompt's return";
  EXPECT_EQ(bar_->focus_reports.back(), ui::WindowHandle::kNone);
}

TEST_F(SearchFieldsTest, SwitchingEnginesCarriesTheTypedQuery) {
  SearchEngine web = Engine("web", {Primary(Text("terms", "Web")), Text("lang")});
  web.gobuttonsize = 44;
  web.gobuttontext = "Find";
  SearchFieldSpec news_terms = Primary(Text("q", "News"));
  news_terms.defaultvalue = "headlines";
  news_terms.persistlast = true;
  const SearchEngine news = Engine("news", {news_terms});
  StoreLastValue("news", "q", "yesterday");

  bar_->Rebuild(&web);
  ui::Toolbar* bar = bar_->FieldBar();
  EXPECT_EQ(bar->ButtonCount(), 4);
  EXPECT_EQ(bar->ButtonAt(1)->command, 13000);
  EXPECT_EQ(bar->ButtonAt(2)->command, 13001);
  EXPECT_EQ(bar->ButtonAt(1)->width, 120);
  EXPECT_EQ(bar->ButtonByCommand(kSearchGoCommand)->width, 44);
  EXPECT_EQ(bar_->GoButton()->Text(), "Find");
  EXPECT_EQ(bar_->fields[0]->Value(), "") << "the primary field starts empty";

  bar_->fields[0]->SetValue("volcanoes");
  bar_->Rebuild(&news);
  EXPECT_EQ(bar->ButtonCount(), 3);
  ASSERT_EQ(bar_->fields.size(), 1u);
  EXPECT_EQ(bar_->fields[0]->Value(), "volcanoes");
  EXPECT_EQ(bar_->fields[0]->engine().id, "news");

  bar_->fields[0]->SetValue("");
  bar_->Rebuild(&web);
  bar_->Rebuild(&news);
  EXPECT_EQ(bar_->fields[0]->Value(), "")
      << "with nothing carried the primary field is emptied, whatever its last or default value";
}

TEST_F(SearchFieldsTest, PersistlastStartsFieldsWithTheirLastValueNeverTheirDefault) {
  struct Case {
    std::string name;
    bool persistlast;
    std::string stored;  // "" = no LastValue
    std::string expected;
  };
  const Case cases[] = {
      {"plain", false, "", "T42-default"},
      {"plain_stored", false, "kept", "T42-default"},
      {"remembered_none", true, "", ""},
      {"remembered", true, "kept", "kept"},
  };
  std::vector<SearchFieldSpec> specs{Primary(Text("terms"))};
  for (const Case& c : cases) {
    SearchFieldSpec spec = Text(c.name);
    spec.defaultvalue = "%TOOLBAR_ID%-default";
    spec.persistlast = c.persistlast;
    specs.push_back(spec);
    if (!c.stored.empty()) StoreLastValue("web", c.name, c.stored);
  }
  SearchFieldSpec combo = Combo("kind", "Kind", {{"Any", "any"}, {"Pictures", "pic"}});
  combo.defaultvalue = "pic";
  combo.persistlast = true;
  specs.push_back(combo);
  SearchFieldSpec combo_stored = combo;
  combo_stored.name = "kind_stored";
  specs.push_back(combo_stored);
  StoreLastValue("web", "kind_stored", "any");
  StoreLastValue("web", "terms", "stale");
  const SearchEngine engine = Engine("web", specs);

  bar_->Rebuild(&engine);
  ASSERT_EQ(bar_->fields.size(), specs.size());
  EXPECT_EQ(bar_->fields[0]->Value(), "") << "the primary field starts empty in every case";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(bar_->fields[i + 1]->Value(), cases[i].expected) << cases[i].name;
  }
  EXPECT_EQ(bar_->fields[5]->Value(), "pic") << "no stored value: the default choice";
  EXPECT_EQ(bar_->fields[6]->Value(), "any") << "the stored value wins over the default";
}

TEST_F(SearchFieldsTest, ADropListChoiceMadeInItsMenuBecomesTheValue) {
  SearchFieldSpec spec;
  spec.name = "where";
  spec.type = FieldType::Droplist;
  spec.urlsubstitute = "%w%";
  spec.defaultvalue = "img";
  spec.droplistItems = {{"The web", "Web", "web.ico", "web"},
                        {"Images", "Images", "img.ico", "img"},
                        {"More images", "Pics", "img.ico", "img"},
                        {"News", "News", "news.ico", "news"}};
  const SearchEngine engine = Engine("web", {Primary(Text("terms")), spec});
  bar_->Rebuild(&engine);
  auto* list = FieldAt<CSearchFieldDroplist>(1);
  EXPECT_EQ(list->ChosenIndex(), 2u) << "the last item with the default value";
  EXPECT_EQ(bar_->FieldBar()->ButtonByCommand(13001)->text, "Pics");

  ui::Rect button_rect = *bar_->FieldBar()->ButtonRect(13001);
  std::optional<ui::Point> shown_at;
  auto handler = std::make_shared<ui::ScriptedModalHandler>();
  handler->menu = [&](ui::MenuTracking& tracking) {
    shown_at = tracking.point();
    EXPECT_TRUE(tracking.menu().FindItem(2)->checked);
    return 3;
  };
  {
    ui::ScopedModalHandler scoped(handler);
    EXPECT_EQ(list->OnDropDown(), 0);
  }
  ASSERT_TRUE(shown_at.has_value());
  EXPECT_EQ(*shown_at, bar_->FieldBar()->ClientToScreen({button_rect.left, button_rect.bottom}));
  ASSERT_TRUE(ui::RunMessageLoopUntil([&] { return list->ChosenIndex() == 3; }, 2s));
  EXPECT_EQ(list->Value(), "news");
  EXPECT_EQ(bar_->FieldBar()->ButtonByCommand(13001)->text, "News");
  EXPECT_TRUE(list->menu()->FindItem(3)->checked);
  EXPECT_FALSE(list->menu()->FindItem(2)->checked);

  // Near the bottom of the screen the menu opens upward from the button's top.
  const int screen = ui::ScreenHeight();
  bar_->frame()->SetGeometry({0, screen - 40, 640, screen + 20});
  button_rect = *bar_->FieldBar()->ButtonRect(13001);
  std::uint32_t flags = 0;
  handler->menu = [&](ui::MenuTracking& tracking) {
    shown_at = tracking.point();
    flags = tracking.flags();
    return 0;
  };
  {
    ui::ScopedModalHandler scoped(handler);
    list->OnDropDown();
  }
  EXPECT_EQ(*shown_at, bar_->FieldBar()->ClientToScreen({button_rect.left, button_rect.top}));
  EXPECT_NE(flags & ui::track::kBottomAlign, 0u);
  EXPECT_EQ(list->ChosenIndex(), 3u) << "no choice, no change";
}

TEST_F(SearchFieldsTest, TheHistoryDropDownListsPastSearchesMostRecentFirst) {
  const SearchEngine engine = Engine("web", {Primary(Text("terms", "Search", 5))});
  bar_->Rebuild(&engine);
  const auto search = [&](const std::string& text) {
    bar_->fields[0]->SetValue(text);
    ASSERT_TRUE(RunSearch(&engine, bar_->Pointers(), [](const std::string&) {}));
  };
  search("otters");
  search("badgers");
  auto* box = dynamic_cast<ui::ComboBox*>(FieldAt<CSearchFieldTextbox>(0)->HistoryBox()->control());
  ASSERT_EQ(box->Count(), 2);
  EXPECT_EQ(box->ItemText(0), "badgers");
  EXPECT_EQ(box->ItemText(1), "otters");

  // Choosing an entry and searching moves it up without a copy.
  box->SetCurrentIndex(1);
  ui::Window* frame = box->Parent();
  frame->Dispatch({ui::msg::kCommand, ui::PackCommand(13000, ui::command_code::kSelectionChange),
                   static_cast<ui::LParam>(static_cast<std::uintptr_t>(box->handle()))});
  EXPECT_EQ(bar_->fields[0]->Value(), "otters");
  ASSERT_TRUE(RunSearch(&engine, bar_->Pointers(), [](const std::string&) {}));
  ASSERT_EQ(box->Count(), 2);
  EXPECT_EQ(box->ItemText(0), "otters");
  EXPECT_EQ(box->ItemText(1), "badgers");

  // Another window's field of the same engine loads the stored list.
  bar_->Rebuild(nullptr);
  bar_->Rebuild(&engine);
  const auto& entries = FieldAt<CSearchFieldTextbox>(0)->HistoryBox()->history().entries();
  EXPECT_EQ(entries, (std::vector<std::string>{"otters", "badgers"}));
}

TEST_F(SearchFieldsTest, WithoutKeepSearchHistoryNothingIsStored) {
  SearchFieldSpec terms = Primary(Text("terms", "Search", 5));
  terms.persistlast = true;
  const SearchEngine engine = Engine("web", {terms});
  bar_->Rebuild(&engine, [] { return false; });
  bar_->fields[0]->SetValue("moles");
  ASSERT_TRUE(RunSearch(&engine, bar_->Pointers(), [](const std::string&) {}));
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, FieldHistoryKeyPath("web", "terms"),
                            reg::Access::kQueryValue);
  EXPECT_FALSE(key.ok()) << "neither LastValue nor a SearchHist value was written";
  EXPECT_EQ(FieldAt<CSearchFieldTextbox>(0)->HistoryBox()->history().entries().size(), 0u);
}

TEST_F(SearchFieldsTest, FieldsOutliveTheirToolbarWindowQuietly) {
  SearchFieldSpec where;
  where.name = "where";
  where.type = FieldType::Droplist;
  where.urlsubstitute = "%w%";
  where.droplistItems = {{"The web", "Web", "web.ico", "web"}};
  const SearchEngine engine = Engine("web", {Primary(Text("terms", "Search", 5)), Text("site"),
                                             Combo("kind", "Kind", {{"Pictures", "pic"}}), where});
  bar_->Rebuild(&engine);
  bar_->fields[1]->SetValue("example.org");
  ui::DestroyWindow(bar_->frame()->handle());
  ui::ProcessPendingMessages();
  for (const auto& field : bar_->fields) {
    EXPECT_FALSE(field->HasFocus());
    EXPECT_FALSE(field->TakeFocus());
  }
  EXPECT_EQ(bar_->fields[1]->Value(), "") << "the window and its text are gone";
  EXPECT_EQ(bar_->fields[3]->OnDropDown(), 0);
  bar_->Rebuild(nullptr);
  EXPECT_TRUE(bar_->fields.empty());
}

TEST_F(SearchFieldsTest, ScreenshotOfAToolbarWithFields) {
  SearchFieldSpec where;
  where.name = "where";
  where.type = FieldType::Droplist;
  where.urlsubstitute = "%w%";
  where.droplistItems = {{"The web", "Web", "web.ico", "web"}};
  const SearchEngine engine = Engine(
      "web", {Primary(Text("terms", "Type your search", 5, 170)),
              Combo("kind", "Any kind", {{"Pictures", "pic"}}), Text("site", "Site"), where});
  bar_->Rebuild(&engine);
  bar_->fields[2]->SetValue("example.org");
  bar_->fields[2]->TakeFocus();  // the primary field, unfocused and empty, shows its prompt
  ASSERT_TRUE(ui::RunMessageLoopUntil([&] { return bar_->fields[2]->HasFocus(); }, 2s));
  EXPECT_TRUE(FieldAt<CSearchFieldTextbox>(0)->InnerWindow()->PromptShown());
  const ui::Image picture = ui::RenderWindow(*bar_->frame());
  EXPECT_TRUE(picture.SavePng(ui::testing::ArtifactsDir() + "/search_fields.png"));
}

}  // namespace
