#include "search/placeholder.h"

std::string ReplacePlaceholder(std::string_view address, std::string_view placeholder,
                               std::string_view text) {
  if (placeholder.empty()) return std::string(address);
  std::string result;
  result.reserve(address.size() + text.size());
  std::size_t from = 0;
  for (std::size_t at = address.find(placeholder); at != std::string_view::npos;
       at = address.find(placeholder, from)) {
    result.append(address.substr(from, at - from));
    result.append(text);
    from = at + placeholder.size();
  }
  result.append(address.substr(from));
  return result;
}

std::string FillSearchFieldPlaceholder(std::string_view address, std::string_view primary_value) {
  return ReplacePlaceholder(address, "%TOOLBAR_SEARCH_FIELD%", primary_value);
}
