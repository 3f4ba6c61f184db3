/*
 * Fills a copy of the text in three passes, one placeholder at a time, so a later pass also
 * replaces placeholders that an earlier value brought in.
 */
#include "config/apply_brand_text.h"

#include "resources/ostrin/strings.h"

namespace {

void ReplaceAll(std::string* text, std::string_view placeholder, std::string_view value) {
  // Searching resumes behind the inserted value, so a value containing its own placeholder cannot
  // loop.
  for (std::size_t at = text->find(placeholder); at != std::string::npos;
       at = text->find(placeholder, at + value.size())) {
    text->replace(at, placeholder.size(), value);
  }
}

}  // namespace

std::string ApplyBrandText(std::string_view text) {
  using namespace resources::ostrin;
  std::string result(text);
  ReplaceAll(&result, "%TOOLBARNAME%", ResourceString(kIdsToolbarName));
  ReplaceAll(&result, "%VERSION%", ResourceString(kIdsVersion));
  ReplaceAll(&result, "%BRANDNAME%", ResourceString(kIdsBrandName));
  return result;
}
