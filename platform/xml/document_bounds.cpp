#include "platform/xml/document_bounds.h"

#include <libxml/entities.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>

#include "platform/xml/document_limits.h"

namespace platform::xml::internal {
namespace {

// ---- attributes per start tag ----

enum class Width { kOne, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be, kRefused };

// How the document's characters are laid out, by its first bytes as the parser detects them.
Width DetectWidth(std::string_view bytes) {
  auto starts = [&](std::string_view prefix) { return bytes.starts_with(prefix); };
  using namespace std::string_view_literals;
  if (starts("\x00\x00\xFE\xFF"sv) || starts("\x00\x00\x00\x3C"sv)) return Width::kUtf32Be;
  if (starts("\xFF\xFE\x00\x00"sv) || starts("\x3C\x00\x00\x00"sv)) return Width::kUtf32Le;
  if (starts("\xFE\xFF"sv) || starts("\x00\x3C\x00\x3F"sv)) return Width::kUtf16Be;
  if (starts("\xFF\xFE"sv) || starts("\x3C\x00\x3F\x00"sv)) return Width::kUtf16Le;
  if (starts("\x4C\x6F\xA7\x94"sv)) return Width::kRefused;  // EBCDIC
  return Width::kOne;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  return lower;
}

// Encodings of one byte or more in which every byte below 0x80 is that ASCII character
// (multi-byte sets use only bytes from 0x40 up after their first byte, above < = > " ').
bool IsAsciiCompatible(const std::string& name) {
  static constexpr std::string_view kPrefixes[] = {
      "utf-8",     "utf8",     "us-ascii", "ascii", "iso-8859",  "iso8859",   "iso_8859",
      "latin",     "windows-", "cp125",    "koi8",  "shift_jis", "shift-jis", "sjis",
      "ms_kanji",  "cp932",    "euc-",     "euc_",  "gb2312",    "gbk",       "gb18030",
      "big5",      "tis-620",  "cp936",    "cp949", "cp950",     "x-sjis",    "x-euc",
      "ks_c_5601", "utf-16",   "utf-32",   "ucs-2", "ucs-4",     "iso-10646",
  };
  return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                     [&](std::string_view prefix) { return name.starts_with(prefix); });
}

// The encoding named by the XML declaration of a byte-wide document, lower case; "" for none.
std::string DeclaredEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (!bytes.starts_with("<?xml")) return {};
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  const std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  std::size_t quote = declaration.find_first_of("\"'", at);
  if (quote == std::string_view::npos) return {};
  const std::size_t end = declaration.find(declaration[quote], quote + 1);
  return Lower(declaration.substr(quote + 1, end == std::string_view::npos ? 0 : end - quote - 1));
}

// The document's characters as single bytes: those below 0x80 as themselves, every other one as
// 0x80 (the text itself for a document of single-byte characters).
std::string_view Narrowed(std::string_view bytes, Width width, std::string& storage) {
  if (width == Width::kOne) return bytes;
  const std::size_t size = (width == Width::kUtf16Le || width == Width::kUtf16Be) ? 2 : 4;
  const bool little = width == Width::kUtf16Le || width == Width::kUtf32Le;
  storage.reserve(bytes.size() / size);
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      value = (value << 8) | static_cast<unsigned char>(bytes[at + (little ? size - 1 - i : i)]);
    }
    storage += value < 0x80 ? static_cast<char>(value) : '\x80';
  }
  return storage;
}

// Moves `at` past the next `end`; false when the text ends first.
bool SkipPast(std::string_view text, std::size_t& at, std::string_view end) {
  at = text.find(end, at);
  if (at == std::string_view::npos) return false;
  at += end.size();
  return true;
}

}  // namespace

bool AttributeCountsWithinBound(std::string_view bytes) {
  const Width width = DetectWidth(bytes);
  if (width == Width::kRefused) return false;
  if (width == Width::kOne) {
    const std::string encoding = DeclaredEncoding(bytes);
    if (!encoding.empty() && !IsAsciiCompatible(encoding)) return false;
  }
  std::string storage;
  const std::string_view text = Narrowed(bytes, width, storage);
  std::size_t at = 0;
  for (;;) {
    if (!SkipPast(text, at, "<")) return true;
    // Comments, CDATA sections, processing instructions, declarations and end tags carry no
    // attributes.
    const std::string_view rest = text.substr(at);
    const bool skipped = rest.starts_with("!--")        ? SkipPast(text, at, "-->")
                         : rest.starts_with("![CDATA[") ? SkipPast(text, at, "]]>")
                         : rest.starts_with('?')        ? SkipPast(text, at, "?>")
                         : rest.starts_with('!') || rest.starts_with('/') ? SkipPast(text, at, ">")
                                                                          : true;
    if (!skipped) return true;
    if (!rest.empty() && (rest[0] == '!' || rest[0] == '?' || rest[0] == '/')) continue;
    // A start tag: every "=" outside a quoted value is an attribute.
    std::size_t count = 0;
    for (;;) {
      at = text.find_first_of("\"'=>", at);
      if (at == std::string_view::npos) return true;
      const char c = text[at++];
      if (c == '>') break;
      if (c == '=') {
        if (++count > kMaxAttributesPerElement) return false;
      } else if (!SkipPast(text, at, std::string_view(&c, 1))) {
        return true;
      }
    }
  }
}

namespace {

// ---- expanded text ----

std::size_t Add(std::size_t a, std::size_t b) {
  return a > std::numeric_limits<std::size_t>::max() - b ? std::numeric_limits<std::size_t>::max()
                                                         : a + b;
}

// Entities nest at most as deep as the parser let them; the bound guards against a cycle.
constexpr int kMaxEntityDepth = 40;

class TextMeasure {
 public:
  // The text `first` and its siblings stand for; attribute values are added to attributes_.
  std::size_t List(const xmlNode* first, int depth) {
    std::size_t size = 0;
    for (const xmlNode* node = first; node != nullptr && !over_; node = node->next) {
      size = Add(size, One(node, depth));
    }
    return size;
  }

  std::size_t attributes() const { return attributes_; }
  bool over() const { return over_; }

 private:
  std::size_t One(const xmlNode* node, int depth) {
    std::size_t size = 0;
    switch (node->type) {
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
        size = node->content != nullptr ? xmlStrlen(node->content) : 0;
        break;
      case XML_ELEMENT_NODE:
        for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
          attributes_ = Add(attributes_, List(attr->children, depth));
        }
        size = List(node->children, depth);
        break;
      case XML_ENTITY_REF_NODE:
        size = Entity(xmlGetDocEntity(node->doc, node->name), depth);
        break;
      default:
        break;
    }
    if (size > kMaxNodeTextBytes || attributes_ > kMaxDocumentTextBytes) over_ = true;
    return size;
  }

  // Every reference stands for the entity's text and attribute values again.
  std::size_t Entity(const xmlEntity* entity, int depth) {
    if (entity == nullptr || entity->etype != XML_INTERNAL_GENERAL_ENTITY) return 0;
    auto known = sizes_.find(entity);
    if (known == sizes_.end()) {
      if (depth >= kMaxEntityDepth) return 0;
      sizes_[entity] = {};  // a reference back to itself adds nothing
      const std::size_t attributes_before = attributes_;
      attributes_ = 0;
      const std::size_t text = List(entity->children, depth + 1);
      known = sizes_.insert_or_assign(entity, Sizes{text, attributes_}).first;
      attributes_ = attributes_before;
    }
    attributes_ = Add(attributes_, known->second.attributes);
    return known->second.text;
  }

  struct Sizes {
    std::size_t text = 0;
    std::size_t attributes = 0;
  };
  std::unordered_map<const xmlEntity*, Sizes> sizes_;
  std::size_t attributes_ = 0;
  bool over_ = false;
};

}  // namespace

bool ExpandedTextWithinBound(const xmlDoc* doc) {
  if (doc == nullptr) return true;
  TextMeasure measure;
  const std::size_t text = measure.List(doc->children, 0);
  return !measure.over() && Add(text, measure.attributes()) <= kMaxDocumentTextBytes;
}

}  // namespace platform::xml::internal
