/*
 * Decides by name alone which files a brand data update may write, and which of them must be XML.
 * IsBrandFileName first demands a plain name, then rules out hidden, toolbar and cache files.
 */
#include "feeds/download/brand_file_name.h"

#include <algorithm>
#include <cctype>

#include "platform/base/text.h"

namespace {

bool IsCacheFileName(std::string_view name) {
  return name.size() == 40 && std::all_of(name.begin(), name.end(), [](char c) {
           // The cast is needed because isxdigit is undefined for negative values, which a plain
           // char may hold.
           return std::isxdigit(static_cast<unsigned char>(c)) != 0;
         });
}

bool IsToolbarFile(std::string_view name) {
  for (std::string_view own :
       {"feedlist.xml", "downloadQueue.xml", "mycontent.xml", "mycontent.html"}) {
    // Equal length plus a matching prefix amounts to full equality without case, so
    // "feedlist.xml.bak" is not caught.
    if (name.size() == own.size() && platform::StartsWithIgnoreCase(name, own)) return true;
  }
  return false;
}

}  // namespace

bool IsBrandFileName(std::string_view name) {
  const bool plain = !name.empty() && name != ".." && name.find('/') == std::string_view::npos &&
                     name.find('\\') == std::string_view::npos &&
                     name.find('\0') == std::string_view::npos;
  return plain && !name.starts_with('.') && !IsToolbarFile(name) && !IsCacheFileName(name);
}

bool RequiresWellFormedXml(std::string_view name) {
  return platform::EndsWithIgnoreCase(name, ".xml") || platform::EndsWithIgnoreCase(name, ".xslt");
}
