#pragma once

#include <string>
#include <string_view>

// The query encoder shared by the toolbar and the word-processor add-in. Both functions work on
// bytes: text of the toolbar (UTF-8 or Latin-1) goes through byte by byte, so a multi-byte
// character comes out as one escape per byte. They allocate and never fail; any thread may call
// them.

// Letters and digits of ASCII stay, the six white-space bytes (space, \t, \n, \v, \f, \r) become
// "+", every other byte becomes "%" and two upper-case hexadecimal digits. The result is at most
// three times as long as `text`.
std::string EncodeQueryValue(std::string_view text);

// Reverses the query form, left to right: "%hh" with two hexadecimal digits becomes that byte,
// "+" a space and "&" a carriage return and line feed. A "%" that is not followed by two
// hexadecimal digits (too near the end, or other characters) is kept as it is, and the scan goes
// on with the character after it.
std::string DecodeQueryValue(std::string_view text);
