#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "search/search_engine.h"
#include "search/search_field.h"

// The query a rule finds in `address`: the first match of rule.pattern (case-sensitive, script
// syntax), its first capture group's text (empty when the group took no part), decoded
// rule.numdecodes times with DecodeQueryValue. Nothing when the pattern is refused, does not
// match, or has no capture group.
//
// Compiled patterns are kept per thread, keyed by their text, until the thread ends, so no lock
// is taken and a rejected pattern is not compiled again.
std::optional<std::string> MatchSmartRule(const SmartMatchRule& rule, std::string_view address);

// Copies the query of `address` (the browser's location after a navigation) back into the
// fields: for each field in order its spec's rules are tried in order, and the first that finds
// a query sets the field's value and runs `refresh_search_state`; that field's other rules are
// not tried. An empty address changes nothing. Never navigates.
void ApplySmartMatch(std::string_view address, std::span<CSearchField* const> fields,
                     const std::function<void()>& refresh_search_state);
