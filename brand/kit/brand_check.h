#pragma once

#include <string>

#include "brand/kit/brand_finding.h"

// Reads a brand folder (settings.xml, searchengines.xml, mainmenu.xml and the files they name)
// with the toolbar's own readers and lists every element the toolbar would skip or read
// otherwise than its author probably meant: missing and unknown attributes, values it does not
// take or that are out of range, colliding ids, engine addresses whose placeholders and fields
// do not meet, pictures, sounds, pages and style sheets that are missing or do not work (style
// sheets are tried on the brand's own sample feed, feednotavailable.xml), addresses that are not
// http or https, and menu items naming no command. Findings come file by file in document
// order. Needs the window system's application for the pictures (any thread that may load
// images).
BrandCheckReport CheckBrandFolder(const std::string& folder);

// Widths in pixels a toolbar can show; a content button or field wider than this is a finding.
inline constexpr unsigned kWidestBrandControl = 1000;
