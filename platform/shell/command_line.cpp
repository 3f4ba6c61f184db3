/*
 * Splits a command line in one pass, with in_word and quoted as the state carried from one
 * character to the next.
 */
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/process.h"

namespace platform::shell {

std::vector<std::string> SplitCommandLine(std::string_view command_line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;  // a word has started, even if it is still empty ("")
  bool quoted = false;
  std::size_t i = 0;
  while (i < command_line.size()) {
    const char c = command_line[i];
    if (c == '\\') {
      std::size_t run = 0;
      while (i < command_line.size() && command_line[i] == '\\') ++run, ++i;
      const bool before_quote = i < command_line.size() && command_line[i] == '"';
      // Three backslashes and a quote give run 3: two fold into one backslash, and the odd one
      // makes the quote literal.
      word.append(before_quote ? run / 2 : run, '\\');
      if (before_quote && run % 2 == 1) {
        word += '"';
        ++i;
      }
      in_word = true;
      continue;
    }
    if (c == '"') {
      if (quoted && i + 1 < command_line.size() && command_line[i + 1] == '"') {
        // Quoting stays on after the pair, so "he said ""yes""" remains one word.
        word += '"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
      in_word = true;
      continue;
    }
    if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(std::move(word));
      // A moved-from string has no specified content, so it is emptied before reuse.
      word.clear();
      in_word = false;
      ++i;
      continue;
    }
    word += c;
    in_word = true;
    ++i;
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

}  // namespace platform::shell
