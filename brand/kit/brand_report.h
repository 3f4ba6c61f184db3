#pragma once

#include <string>

#include "brand/kit/brand_finding.h"

// A check's findings for a person: one "FILE:LINE: ELEMENT ATTRIBUTE: PROBLEM" line per finding
// with its fix on the next, and a closing count.
std::string BrandReportText(const BrandCheckReport& report);

// The same as one JSON object for a partner's build: {"readable", "unreadable", "findings":
// [{"file", "line", "element", "attribute", "problem", "fix"}]}.
std::string BrandReportJson(const BrandCheckReport& report);
