/*
 * Runs highlighting, find-next and the highlight toggle against a fake browser and checks what
 * they leave on the page. PageFixture loads one page and turns its state into plain values: a
 * colour letter per character, a selection span and the status text. Tests that need a call to
 * fail send the operation through a refusing wrapper around the fixture's browser, steered by
 * rules they share with it, and still read the outcome from the fixture.
 */
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/browser/fake/fake_browser.h"
#include "platform/browser/html_document.h"
#include "platform/browser/text_range.h"
#include "search/page/find_next_in_page.h"
#include "search/page/page_highlight.h"
#include "search/page/refusing_browser.h"
#include "search/page/toggle_highlight.h"

namespace {

namespace browser = platform::browser;
namespace com = platform::com;

constexpr char kUrl[] = "http://127.0.0.1/page.html";

// A fake browser showing one page, read back through the same text ranges the operations use.
class PageFixture {
 public:
  explicit PageFixture(const std::string& body_html, std::string content_type = "text/html") {
    auto web = std::make_shared<browser::fake::FakeWeb>();
    web->AddPage(kUrl, "<html><body>" + body_html + "</body></html>", std::move(content_type));
    fake_ = com::MakeObject<browser::fake::FakeBrowser>(
        browser::fake::FakeBrowser::Options{web, {}, {}, {}});
    // A fatal ASSERT would return from the function, which a constructor cannot do, so a failed
    // load is only recorded here.
    EXPECT_EQ(fake_->Navigate(kUrl, ""), com::S_OK);
  }

  browser::WebBrowser& web() { return *fake_; }
  // Wrapping this pointer keeps the wrapper and the fixture on the same page, so a selection made
  // through the wrapper shows up in Selection().
  com::ComPtr<browser::WebBrowser> shared() {
    return com::ComPtr<browser::WebBrowser>(fake_.get());
  }

  com::ComPtr<browser::HtmlDocument> Document() {
    com::ComPtr<browser::HtmlDocument> document;
    EXPECT_EQ(fake_->GetDocument(&document), com::S_OK);
    return document;
  }

  // One letter per character of the page's text: the first letter of its background colour,
  // '.' for none.
  std::string Paint() {
    com::ComPtr<browser::TextRange> range;
    EXPECT_EQ(Document()->CreateTextRange(&range), com::S_OK);
    std::string text;
    EXPECT_EQ(range->GetText(&text), com::S_OK);
    std::string paint;
    // The range loses its first character on each pass, so the colour queried is that of character
    // i. The count is in bytes while MoveStart steps by characters, so page text must keep to one
    // byte per character.
    for (std::size_t i = 0; i < text.size(); ++i) {
      std::string colour;
      EXPECT_EQ(range->QueryCommandValue("BackColor", &colour), com::S_OK);
      // The five highlight colours begin with different letters, so one letter tells them apart.
      // Cleared text has to answer an empty value, as "transparent" would show up as 't'.
      paint += colour.empty() ? '.' : colour[0];
      std::int32_t moved = 0;
      EXPECT_EQ(range->MoveStart(browser::TextUnit::kCharacter, 1, &moved), com::S_OK);
    }
    return paint;
  }

  // The selection as [start, end) character positions.
  std::pair<std::size_t, std::size_t> Selection() {
    com::ComPtr<browser::TextRange> selection;
    EXPECT_EQ(Document()->GetSelection(&selection), com::S_OK);
    com::ComPtr<browser::TextRange> from_top;
    EXPECT_EQ(selection->Duplicate(&from_top), com::S_OK);
    std::int32_t moved = 0;
    // Stretches the copy back to the top of the text while its end stays put, so its length is the
    // selection's end. With "apple" selected at the end of "Apple, aaa and apple", all has 20
    // characters and own has 5, giving {15, 20}.
    EXPECT_EQ(from_top->MoveStart(browser::TextUnit::kTextEdit, -1, &moved), com::S_OK);
    std::string own, all;
    EXPECT_EQ(selection->GetText(&own), com::S_OK);
    EXPECT_EQ(from_top->GetText(&all), com::S_OK);
    return {all.size() - own.size(), all.size()};
  }

  std::string Status() {
    std::string text;
    EXPECT_EQ(fake_->GetStatusText(&text), com::S_OK);
    return text;
  }

 private:
  com::ComPtr<browser::fake::FakeBrowser> fake_;
};

struct PaintCase {
  const char* name;
  const char* body;
  // A word's index picks its colour even if an earlier word matches nothing: in {"", "zebra",
  // "text"} the last word has index 2 and paints 'y'.
  std::vector<std::string> words;
  const char* paint;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the struct's raw bytes.
void PrintTo(const PaintCase& c, std::ostream* out) {
  *out << c.name;
}

class HighlightPaintTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(HighlightPaintTest, PaintsEveryOccurrenceInItsWordsColour) {
  PageFixture page(GetParam().body);
  PageHighlight highlight;
  highlight.HighlightWords(page.web(), GetParam().words);
  EXPECT_EQ(page.Paint(), GetParam().paint);
}

// Colours by word: aqua, chartreuse, yellow, lightpink, violet, then aqua again.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighlightPaintTest,
    ::testing::Values(
        PaintCase{"FiveColoursThenAgain",
                  "p q r s t u v",
                  {"p", "q", "r", "s", "t", "u"},
                  "a.c.y.l.v.a.."},
        PaintCase{"CaseIgnoredAndInsideWords",
                  "Apple pineAPPLE apples",
                  {"apple"},
                  "aaaaa.....aaaaa.aaaaa."},
        PaintCase{"OverlappingOccurrences", "aaa banana", {"aa", "ana"}, "aaa..ccccc"},
        // A later word's colour covers the letters it shares with an earlier one.
        PaintCase{"LaterWordPaintsOver", "search", {"search", "arc"}, "aaccca"},
        PaintCase{"ScriptsAndStylesAreNotText",
                  "<style>.pear{}</style>pear<script>pear()</script> pear",
                  {"pear"},
                  "aaaa.aaaa"},
        PaintCase{
            "AbsentAndEmptyWordsPaintNothing", "plain text", {"", "zebra", "text"}, "......yyyy"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(PageHighlightTest, ClearRemovesTheRememberedWordsAndANewHighlightReplacesThem) {
  PageFixture page("one two three");
  PageHighlight highlight;
  int waits = 0, restores = 0;
  // The hooks go by position: no beep, then show and restore. Each must run once per highlight,
  // not once per word.
  PageFeedback feedback{{}, [&] { ++waits; }, [&] { ++restores; }};
  highlight.HighlightWords(page.web(), {"one", "three"}, feedback);
  EXPECT_EQ(page.Paint(), "aaa.....ccccc");
  EXPECT_EQ(std::tie(waits, restores), std::make_tuple(1, 1));

  // Only "two" may stay coloured, because the remembered "one" and "three" are cleared before the
  // new words replace them.
  highlight.HighlightWords(page.web(), {"two"});
  EXPECT_EQ(page.Paint(), "....aaa......");

  highlight.ClearHighlight(page.web());
  EXPECT_EQ(page.Paint(), ".............");
  // Clearing keeps the words, so a repeated clear still knows what to remove.
  EXPECT_EQ(highlight.words(), std::vector<std::string>{"two"});
}

TEST(PageHighlightTest, PagesWithoutAnHtmlBodyAreLeftAlone) {
  auto web = std::make_shared<browser::fake::FakeWeb>();
  web->AddPage(kUrl, "<rss><channel><title>one</title></channel></rss>", "application/rss+xml");
  auto blank = com::MakeObject<browser::fake::FakeBrowser>(
      browser::fake::FakeBrowser::Options{web, {}, {}, {}});
  auto feed = com::MakeObject<browser::fake::FakeBrowser>(
      browser::fake::FakeBrowser::Options{web, {}, {}, {}});
  ASSERT_EQ(feed->Navigate(kUrl, ""), com::S_OK);
  // One browser never navigated and the other shows a feed that contains the word; neither offers
  // an HTML body to paint.
  for (browser::fake::FakeBrowser* shown : {blank.get(), feed.get()}) {
    PageHighlight highlight;
    int waits = 0;
    highlight.HighlightWords(*shown, {"one"}, {{}, [&] { ++waits; }, {}});
    EXPECT_EQ(waits, 0);
    // The words are stored before the page is looked up, so they are remembered even though
    // nothing was painted.
    EXPECT_EQ(highlight.words(), std::vector<std::string>{"one"});
    highlight.ClearHighlight(*shown);
    EXPECT_EQ(FindNextInPage(*shown, "one"), FindResult::kNoDocument);
  }
}

using Span = std::pair<std::size_t, std::size_t>;

TEST(FindNextInPageTest, WalksTheOccurrencesThenFinishesAndStartsAgainAtTheTop) {
  PageFixture page("Apple, aaa and apple");
  std::vector<Span> apples;
  // The first press finds no selection and starts at the top. The second starts at character 1,
  // one past the selected match, and so reaches the occurrence at 15.
  for (int press = 0; press < 2; ++press) {
    ASSERT_EQ(FindNextInPage(page.web(), "apple"), FindResult::kSelected);
    apples.push_back(page.Selection());
  }
  EXPECT_EQ(apples, (std::vector<Span>{{0, 5}, {15, 20}}));
  EXPECT_EQ(page.Status(), "");

  EXPECT_EQ(FindNextInPage(page.web(), "apple"), FindResult::kFinished);
  EXPECT_EQ(page.Status(), kFinishedSearchingText);
  // The emptied selection is what sends the next press back to the top.
  EXPECT_EQ(page.Selection(), (Span{0, 0}));

  ASSERT_EQ(FindNextInPage(page.web(), "APPLE"), FindResult::kSelected);
  EXPECT_EQ(page.Selection(), (Span{0, 5}));
}

TEST(FindNextInPageTest, OverlappingOccurrencesAreEachSelectedAfterTheCurrentSelection) {
  PageFixture page("aaa xaa");
  std::vector<Span> found;
  // The size limit ends the loop if the search goes round instead of finishing; three matches are
  // expected.
  while (FindNextInPage(page.web(), "aa") == FindResult::kSelected && found.size() < 5) {
    found.push_back(page.Selection());
  }
  EXPECT_EQ(found, (std::vector<Span>{{0, 2}, {1, 3}, {5, 7}}));
  EXPECT_EQ(page.Status(), kFinishedSearchingText);
}

TEST(FindNextInPageTest, OccurrencesThatCannotBeSelectedArePassedOver) {
  PageFixture page("pear pear pear");
  auto rules = std::make_shared<RefusalRules>();
  // These are the start positions of the first two occurrences, which leaves only the one at 10
  // selectable.
  rules->unselectable = {0, 5};
  auto refusing = MakeRefusingBrowser(page.shared(), rules);

  ASSERT_EQ(FindNextInPage(*refusing, "pear"), FindResult::kSelected);
  EXPECT_EQ(page.Selection(), (Span{10, 14}));
  ASSERT_EQ(FindNextInPage(*refusing, "pear"), FindResult::kFinished);

  // Nothing selectable is left: the search ends instead of going round.
  rules->unselectable.insert(10);
  // The previous call emptied the selection, so this one starts at the top and is refused at 0, 5
  // and 10.
  EXPECT_EQ(FindNextInPage(*refusing, "pear"), FindResult::kFinished);
  EXPECT_EQ(page.Selection(), (Span{0, 0}));
}

TEST(FindNextInPageTest, AnUnreadableSelectionBeepsAndLeavesThePage) {
  PageFixture page("pear");
  auto rules = std::make_shared<RefusalRules>();
  rules->selection_fails = true;
  auto refusing = MakeRefusingBrowser(page.shared(), rules);
  int beeps = 0;
  EXPECT_EQ(FindNextInPage(*refusing, "pear", {[&] { ++beeps; }, {}, {}}),
            FindResult::kSelectionUnreadable);
  EXPECT_EQ(beeps, 1);
  // The call returns before any searching, so the finished text must not appear.
  EXPECT_EQ(page.Status(), "");
}

// pressed_on_arrival is the button state handed to ToggleHighlight, and pressed_after is the state
// it must answer.
struct ToggleCase {
  HighlightSource source;
  bool pressed_on_arrival;
  bool pressed_after;
  const char* paint;
};

TEST(ToggleHighlightTest, ButtonClicksFollowTheFlippedStateOtherSourcesFlipIt) {
  const ToggleCase cases[] = {
      {HighlightSource::kButton, true, true, "aaaa.ccccc"},
      {HighlightSource::kButton, false, false, ".........."},
      {HighlightSource::kOther, false, true, "aaaa.ccccc"},
      {HighlightSource::kOther, true, false, ".........."},
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.source) << c.pressed_on_arrival);
    PageFixture page("pear apple");
    PageHighlight highlight;
    // Starting with "apple" in aqua gives the switch-off cases something to remove and makes the
    // switch-on cases recolour it. There "apple" must turn chartreuse as the second word, which
    // shows that the empty quotes in the query take up no colour.
    highlight.HighlightWords(page.web(), {"apple"});
    ASSERT_EQ(page.Paint(), ".....aaaaa");
    EXPECT_EQ(
        ToggleHighlight(highlight, page.web(), c.source, c.pressed_on_arrival, "pear \"\"apple"),
        c.pressed_after);
    EXPECT_EQ(page.Paint(), c.paint);
  }
}

TEST(ToggleHighlightTest, AClickHighlightsAndTheNextClickRemoves) {
  PageFixture page("new york pizza");
  PageHighlight highlight;
  EXPECT_TRUE(
      ToggleHighlight(highlight, page.web(), HighlightSource::kButton, true, "\"new york\" pizza"));
  // The quoted phrase counts as one word, so its space is painted too and "pizza" gets the second
  // colour.
  EXPECT_EQ(page.Paint(), "aaaaaaaa.ccccc");
  // Switching off works from the remembered words, so the different query passed here does not
  // matter.
  EXPECT_FALSE(ToggleHighlight(highlight, page.web(), HighlightSource::kButton, false, "changed"));
  EXPECT_EQ(page.Paint(), "..............");
}

}  // namespace
