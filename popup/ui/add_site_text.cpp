/*
 * Cuts typed text down to its host part by narrowing one view of it, with a single copy at the
 * end.
 */
#include "popup/ui/add_site_text.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string NormaliseAddSiteText(std::string_view typed) {
  std::string_view site = Trimmed(typed.substr(0, kAddSiteTextLimit));
  if (const auto scheme_end = site.find("//"); scheme_end != std::string_view::npos) {
    site.remove_prefix(scheme_end + 2);
  }
  if (const auto path_start = site.find('/'); path_start != std::string_view::npos) {
    site = site.substr(0, path_start);
  }
  return std::string(site);
}
