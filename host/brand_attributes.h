#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xml/node.h"

// The value kinds of attributes in the brand files (settings, menus, engines). Each reader
// leaves `*out` untouched when the attribute is absent or its text does not convert, so that
// whatever default the caller put there stays; each answers whether it changed `*out`.
// Elements of one document belong to one thread at a time (see platform/xml/node.h).
namespace brand_attributes {

// The attribute text as written.
bool ReadString(const platform::xml::Node& element, std::string_view name, std::string* out);

// True exactly when the text begins with "1" ("10" is true, "true" is false); a present
// attribute always sets `*out`.
bool ReadFlag(const platform::xml::Node& element, std::string_view name, bool* out);

// A 32-bit unsigned decimal number (support::ParseUnsigned); text that does not convert counts
// as absent.
bool ReadUnsigned(const platform::xml::Node& element, std::string_view name, std::uint32_t* out);

// A file name made into a full path: `folder` (ending with "/") joined with the text when the
// text is not empty; an empty text is stored empty.
bool ReadFullPath(const platform::xml::Node& element, std::string_view name,
                  const std::string& folder, std::string* out);

// Menu labels show "&" as an access-key marker; doubling each one makes the label show it
// literally.
std::string DoubleAmpersands(std::string_view text);

}  // namespace brand_attributes
