#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "search/search_engine.h"
#include "search/search_field.h"

// What a search made of the fields: either the index (into the fields given) of the first
// required field without a value, which is to take the focus, or the address to open.
struct SearchAddress {
  std::optional<std::size_t> missingField;
  std::string address;
};

// Starting from engine.url, each field in order replaces the address by its Substitute of it and
// then runs its AfterSearch; nothing is substituted or saved when a required field is empty.
// `fields` are the toolbar's fields in creation order.
SearchAddress BuildSearchAddress(const SearchEngine& engine, std::span<CSearchField* const> fields);

// The search command: nothing without an engine; a required field without a value takes the
// focus and the search stops; otherwise `navigate` gets the address (to be opened in the
// toolbar's own browser window). Answers whether `navigate` was called.
using NavigateCallback = std::function<void(const std::string& address)>;
bool RunSearch(const SearchEngine* engine, std::span<CSearchField* const> fields,
               const NavigateCallback& navigate);

// The field made from the engine's first spec that is primary and a text box, or null when
// there is no such spec or its field was not made.
CSearchField* FindPrimaryField(const SearchEngine& engine, std::span<CSearchField* const> fields);
