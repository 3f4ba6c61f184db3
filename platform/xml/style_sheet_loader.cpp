/*
 * Answers libxslt's requests for documents from local files and turns down other addresses. The
 * requested URI is turned into a path, the file's bytes are read and parsed, and a tree read by
 * document() passes through the running transform's filter before libxslt receives it. A failure
 * on the way comes back as a null document.
 */
#include "platform/xml/style_sheet_loader.h"

#include <libxml/uri.h>
#include <libxslt/documents.h>
#include <libxslt/xsltInternals.h>

#include <string_view>

#include "platform/xml/file_io.h"
#include "platform/xml/parser.h"

namespace platform::xml::internal {
namespace {

bool HasScheme(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  for (char c : address.substr(0, colon)) {
    const bool scheme_char = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!scheme_char) return false;
  }
  return true;
}

std::string Unescape(std::string_view text) {
  char* raw = xmlURIUnescapeString(text.data(), static_cast<int>(text.size()), nullptr);
  if (raw == nullptr) return {};
  std::string result(raw);
  xmlFree(raw);
  return result;
}

// The transform's filter of read documents, when one runs with one.
const ReadDocumentFilter* FilterOf(void* context, xsltLoadType type) {
  // Only for document() is the context a transform context; for imports and includes it is a style
  // sheet, so the type must be tested before the cast below.
  if (type != XSLT_LOAD_DOCUMENT || context == nullptr) return nullptr;
  const auto* state =
      static_cast<const TransformState*>(static_cast<xsltTransformContextPtr>(context)->_private);
  return state != nullptr && state->read_documents != nullptr && *state->read_documents
             ? state->read_documents
             : nullptr;
}

xmlDocPtr LoadLocalDocument(const xmlChar* uri, xmlDictPtr dict, int, void* context,
                            xsltLoadType type) {
  if (uri == nullptr) return nullptr;
  const std::string path = LocalPathOf(reinterpret_cast<const char*>(uri));
  if (path.empty()) return nullptr;
  auto bytes = ReadFileBytes(path);
  if (!bytes) return nullptr;
  xmlDocPtr doc = ParseBytes(*bytes, reinterpret_cast<const char*>(uri), dict);
  if (doc != nullptr) {
    if (const ReadDocumentFilter* filter = FilterOf(context, type)) {
      (*filter)(WrapNode(reinterpret_cast<xmlNodePtr>(doc)), path);
    }
  }
  return doc;
}

}  // namespace

std::string LocalPathOf(const std::string& address) {
  std::string_view rest = address;
  if (!HasScheme(rest)) return Unescape(rest);
  constexpr std::string_view kFile = "file:";
  // Setting bit 0x20 lowers ASCII capitals, so "FILE:" matches too; the colon already has that
  // bit.
  if (rest.size() < kFile.size() || !std::equal(kFile.begin(), kFile.end(), rest.begin(),
                                                [](char a, char b) { return a == (b | 0x20); })) {
    return {};
  }
  rest.remove_prefix(kFile.size());
  if (rest.starts_with("//localhost/")) {
    // Drops 11 of the 12 characters matched, keeping the last slash: "//localhost/tmp/a" becomes
    // "/tmp/a".
    rest.remove_prefix(11);
  } else if (rest.starts_with("///")) {
    rest.remove_prefix(2);
  } else if (rest.starts_with("//")) {
    return {};  // a file on another host is a network read
  }
  // A relative form such as "file:a.xml" has no leading slash and is turned down.
  return rest.starts_with("/") ? Unescape(rest) : std::string();
}

void InstallStyleSheetLoader() {
  xsltSetLoaderFunc(LoadLocalDocument);
}

}  // namespace platform::xml::internal
