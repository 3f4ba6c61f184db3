#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xml/node.h"

// Small readers of element text and attributes, shared by the readers of feeds, of the download
// queue and of the update document. Each leaves its output alone and answers false when there is
// nothing to read. Paths are the document service's child paths ("title", "a/b", "/rss/channel").
// Pure; any thread that owns the node's document.

// The text of the first node that `path` selects from `node`.
bool ReadChildText(const platform::xml::Node& node, std::string_view path, std::string* out);

// ReadChildText, then a decimal integer from its start: optional blanks, an optional sign and
// digits; trailing text is ignored ("15min" reads 15). False when no digits begin the text or the
// number does not fit 32 bits.
bool ReadChildInt(const platform::xml::Node& node, std::string_view path, std::int32_t* out);

// The value of the attribute `name` of `element`, when it has one.
bool ReadAttribute(const platform::xml::Node& element, std::string_view name, std::string* out);

// ReadAttribute on the first node that `path` selects from `node`.
bool ReadChildAttribute(const platform::xml::Node& node, std::string_view path,
                        std::string_view name, std::string* out);

// The decimal-integer scan that ReadChildInt applies, for texts read otherwise.
bool ScanDecimalInt(std::string_view text, std::int32_t* out);
