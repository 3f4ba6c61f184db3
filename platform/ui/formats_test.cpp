/*
 * Checks three parsers on small in-memory inputs: mnemonic text, dialog templates, and icon or
 * cursor directories. Each gets well-formed data whose parsed fields are compared, and the last
 * two also get damaged data that must be refused. One more test loads a template from a path that
 * does not exist.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/cursor_file.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/mnemonic.h"

namespace platform::ui {
namespace {

TEST(MnemonicTest, AmpersandRules) {
  struct Case {
    const char* text;
    const char* shown;
    int key_index;
  };
  // A single & marks the next character and is not shown, && shows one &, and key_index counts in
  // the shown text. In "&&&x" the first two give "&" and the third marks x at index 1. In "a&b&c"
  // the first mark wins, yet the second & is still dropped. A trailing & marks nothing.
  const Case cases[] = {
      {"&File", "File", 0},
      {"Save &As", "Save As", 5},
      {"R&&D News", "R&D News", -1},
      {"&&&x", "&x", 1},
      {"trail&", "trail", -1},
      {"a&b&c", "abc", 1},
      {"", "", -1},
      {"&&", "&", -1},
      {"Tom && &Jerry", "Tom & Jerry", 6},
  };
  for (const Case& c : cases) {
    const MnemonicText parsed = ParseMnemonic(c.text);
    EXPECT_EQ(parsed.shown, c.shown) << c.text;
    EXPECT_EQ(parsed.key_index, c.key_index) << c.text;
  }
}

// Parsing must undo escaping, even for text that already holds && or ends in &, and no character
// may become a key.
TEST(MnemonicTest, EscapedTextShowsLiterally) {
  for (const char* text : {"R&D", "&&", "plain", "a & b &"}) {
    EXPECT_EQ(ParseMnemonic(EscapeMnemonics(text)).shown, text);
    EXPECT_EQ(ParseMnemonic(EscapeMnemonics(text)).key_index, -1);
  }
}

TEST(DialogTemplateTest, ReadsDialogAndControls) {
  // Mixes in a comment, a blank line, escaped quotes, empty control texts and a CRLF ending, which
  // the parser must accept.
  const auto layout = ParseDialogTemplate(
      "# the popup blocker page\n"
      "dialog 300 200 \"Popup \\\"Blocker\\\"\"\n"
      "\n"
      "checkbox 239 10 10 120 14 \"Play a &Sound\"\n"
      "listbox 244 10 30 100 80 \"\" sorted multiple\n"
      "edit 220 120 30 80 14 \"\" digits limit=5\n"
      "radio 250 10 120 80 14 \"In a Ticker\" group\n"
      "defbutton 1 200 170 80 22 \"OK\"\r\n");
  ASSERT_TRUE(layout.ok());
  EXPECT_EQ(layout->size, (Size{300, 200}));
  EXPECT_EQ(layout->caption, "Popup \"Blocker\"");
  ASSERT_EQ(layout->controls.size(), 5u);
  const ControlTemplate* edit = layout->Find(220);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->type, ControlTemplate::Type::kEdit);
  // The template gives left, top, width and height, while the rectangle holds edges, so 120 + 80
  // is 200 and 30 + 14 is 44.
  EXPECT_EQ(edit->rect, (Rect{120, 30, 200, 44}));
  EXPECT_TRUE(edit->HasStyle("digits"));
  EXPECT_EQ(edit->Limit(), 5);
  EXPECT_TRUE(layout->Find(244)->HasStyle("sorted"));
  EXPECT_EQ(layout->Find(239)->text, "Play a &Sound");
  EXPECT_EQ(layout->Find(1)->type, ControlTemplate::Type::kDefaultButton);
}

TEST(DialogTemplateTest, RejectsBrokenText) {
  const char* broken[] = {
      "",                                                   // no dialog line
      "checkbox 1 0 0 10 10 \"x\"\n",                       // control before the dialog
      "dialog 100 100\n",                                   // no caption
      "dialog 100 100 \"open\n",                            // unterminated text
      "dialog 100 100 \"a\" extra\n",                       // trailing word
      "dialog 0 100 \"a\"\n",                               // empty size
      "dialog 100 100 \"a\"\nwidget 1 0 0 1 1 \"\"\n",      // unknown type
      "dialog 100 100 \"a\"\nedit 70000 0 0 1 1 \"\"\n",    // id beyond 16 bits
      "dialog 100 100 \"a\"\nedit 1 0 0 99999 1 \"\"\n",    // size beyond a screen
      "dialog 100 100 \"a\"\nedit 1 0 0 1 1 \"\" shiny\n",  // unknown style
      "dialog 100 100 \"a\"\nedit 1 0 0 1 1 \"\" limit=x\n",
      "dialog 100 100 \"a\"\nedit 1 0 0 1 \"\"\n",  // missing number
      "dialog 100 100 \"a\\q\"\n",                  // unknown escape
  };
  // The different faults share one error code; the text is printed so that a failing case can be
  // told from the others.
  for (const char* text : broken) {
    EXPECT_EQ(ParseDialogTemplate(text).code(), kErrorInvalidData) << text;
  }
}

TEST(DialogTemplateTest, MissingFileIsNotFound) {
  EXPECT_EQ(LoadDialogTemplate("/nonexistent/dialog.txt").code(), kErrorFileNotFound);
}

TEST(IconDirectoryTest, ReadsCursorHotspotAndRejectsOtherData) {
  std::vector<std::uint8_t> cursor = {0,  0, 2, 0, 1,  0,        // cursor, one image
                                      32, 0, 0, 0, 5,  0, 9, 0,  // 32 x 256, hotspot 5,9
                                      0,  0, 0, 0, 22, 0, 0, 0};
  const auto entry = ReadIconDirectory(cursor);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->type, IconDirectoryEntry::Type::kCursor);
  // The stored height is 0, which stands for 256 because one byte cannot hold that number.
  EXPECT_EQ(entry->size, (Size{32, 256}));
  EXPECT_EQ(entry->hotspot, (Point{5, 9}));

  std::vector<std::uint8_t> wrong_type = cursor;
  wrong_type[2] = 3;
  std::vector<std::uint8_t> no_images = cursor;
  no_images[4] = 0;
  // Ten bytes end inside the first entry, after the six-byte header.
  const std::vector<std::uint8_t> short_data(cursor.begin(), cursor.begin() + 10);
  for (const auto& bytes : {wrong_type, no_images, short_data}) {
    EXPECT_FALSE(ReadIconDirectory(bytes));
  }
}

}  // namespace
}  // namespace platform::ui
