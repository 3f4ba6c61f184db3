#pragma once

#include <string>
#include <string_view>

namespace platform::ui {

// Menu, button and label texts mark their access key with "&" before a character; "&&" shows a
// single "&". A lone "&" at the end shows nothing.
struct MnemonicText {
  std::string shown;   // the text as drawn
  int key_index = -1;  // byte index in `shown` of the underlined character, -1 for none
};
MnemonicText ParseMnemonic(std::string_view text);

// The text with every "&" doubled, so that it shows literally.
std::string EscapeMnemonics(std::string_view text);

}  // namespace platform::ui
