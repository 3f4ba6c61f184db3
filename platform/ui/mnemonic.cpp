/*
 * Splits marked-up text into the drawn text and its access key position, and escapes plain text so
 * that it survives that parsing.
 */
#include "platform/ui/mnemonic.h"

namespace platform::ui {

MnemonicText ParseMnemonic(std::string_view text) {
  MnemonicText out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.shown += text[i];
      continue;
    }
    if (i + 1 >= text.size()) break;  // a trailing marker marks nothing
    if (text[i + 1] == '&') {
      out.shown += '&';
    } else if (out.key_index < 0) {
      out.key_index = static_cast<int>(out.shown.size());
      out.shown += text[i + 1];
    } else {
      // Only the first marker sets the key: "&Save &As" gives "Save As" with index 0.
      out.shown += text[i + 1];
    }
    ++i;
  }
  return out;
}

std::string EscapeMnemonics(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

}  // namespace platform::ui
