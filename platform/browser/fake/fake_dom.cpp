/*
 * Turns the bytes of a page into a node tree and a flat string of its text, and answers lookups on
 * both. The constructor does the parsing once; afterwards title, body and element searches walk
 * the tree on each call. Text is held as code points, so positions used by ranges and colours
 * count characters and not bytes. The free functions at the end read tags and attributes and
 * convert between UTF-8 and code points.
 */
#include "platform/browser/fake/fake_dom.h"

#include <libxml/tree.h>

#include "platform/base/text.h"
#include "platform/browser/mime_type.h"

namespace platform::browser::fake {
namespace {

// Malformed markup still yields a tree, problems are not printed, and the parser makes no network
// access.
constexpr int kParseOptions =
    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;

bool IsElement(const xmlNode* node) {
  return node && node->type == XML_ELEMENT_NODE;
}

const char* NameOf(const xmlNode* node) {
  return reinterpret_cast<const char*>(node->name);
}

// Children of these never show as text.
bool HidesText(const xmlNode* node) {
  const std::string tag = TagOf(node);
  return tag == "SCRIPT" || tag == "STYLE" || tag == "NOSCRIPT" || tag == "TEMPLATE" ||
         tag == "IFRAME" || tag == "FRAME" || tag == "HEAD";
}

// Adds a node before its children and then moves to the next sibling, which gives document order.
// A null start adds nothing.
void Walk(xmlNode* node, std::vector<xmlNode*>* out) {
  for (; node; node = node->next) {
    if (!IsElement(node)) continue;
    out->push_back(node);
    Walk(node->children, out);
  }
}

// Depth first, so the first match in document order wins.
xmlNode* FindByTag(xmlNode* node, std::string_view tag) {
  for (; node; node = node->next) {
    if (!IsElement(node)) continue;
    if (EqualsIgnoreCase(NameOf(node), tag)) return node;
    if (xmlNode* found = FindByTag(node->children, tag)) return found;
  }
  return nullptr;
}

bool IsHtmlType(std::string_view content_type) {
  return StartsWithIgnoreCase(content_type, "text/html") ||
         StartsWithIgnoreCase(content_type, "application/xhtml+xml");
}

}  // namespace

DomState::DomState(std::string url, std::string content_type, const std::string& body)
    : url_(std::move(url)), content_type_(std::move(content_type)) {
  // Only the first 512 bytes of the body are passed for the description; a shorter body is passed
  // whole.
  mime_description_ = MimeTypeDescription(content_type_, std::string_view(body).substr(0, 512));
  if (IsHtmlType(content_type_) && !body.empty()) {
    doc_ = htmlReadMemory(body.data(), static_cast<int>(body.size()), url_.c_str(), "UTF-8",
                          kParseOptions);
  }
  if (doc_) {
    // Only what lies under the body element counts as text. An HTML page that is empty or gives no
    // tree keeps an empty text, while other content types keep their whole body as text.
    if (xmlNode* b = Body()) CollectText(b->children);
  } else if (!IsHtmlType(content_type_)) {
    text_ = DecodeUtf8(body);
  }
  // Must follow the text collection: colours_ has one entry per character at the same index, an
  // empty string meaning no colour set.
  colours_.assign(text_.size(), std::string());
}

DomState::~DomState() {
  if (doc_) xmlFreeDoc(doc_);
}

// Joins text nodes with no separator, so "<b>a</b><i>b</i>" gives "ab". Comments are skipped, as
// are the subtrees of tags that hide their text.
void DomState::CollectText(const xmlNode* node) {
  for (; node; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content) text_ += DecodeUtf8(reinterpret_cast<const char*>(node->content));
    } else if (IsElement(node) && !HidesText(node)) {
      CollectText(node->children);
    }
  }
}

std::string DomState::Title() const {
  xmlNode* title = doc_ ? FindByTag(Root(), "title") : nullptr;
  if (!title) return {};
  // libxml2 hands over a copy that the caller must free, so it is copied into a string first.
  xmlChar* content = xmlNodeGetContent(title);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

xmlNode* DomState::Root() const {
  return doc_ ? xmlDocGetRootElement(doc_) : nullptr;
}

xmlNode* DomState::Body() const {
  return doc_ ? FindByTag(Root(), "body") : nullptr;
}

std::vector<xmlNode*> DomState::Elements() const {
  std::vector<xmlNode*> out;
  Walk(Root(), &out);
  return out;
}

xmlNode* DomState::ElementById(std::string_view id) const {
  for (xmlNode* node : Elements()) {
    bool present = false;
    // The comparison runs first and sets present. Without that flag, a search for "" would match
    // the first element lacking an id.
    if (AttributeOf(node, "id", &present) == id && present) return node;
  }
  return nullptr;
}

std::string TagOf(const xmlNode* node) {
  std::string tag = NameOf(node);
  for (char& c : tag) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return tag;
}

// Needs an element node, as it reads the attribute list. An attribute without a value, such as a
// bare "disabled", gives "" with present set to true, which is how it differs from a missing one.
std::string AttributeOf(const xmlNode* node, std::string_view name, bool* present) {
  if (present) *present = false;
  for (const xmlAttr* attr = node->properties; attr; attr = attr->next) {
    if (!EqualsIgnoreCase(reinterpret_cast<const char*>(attr->name), name)) continue;
    if (present) *present = true;
    xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
  }
  return {};
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // A stray continuation byte or a sequence cut off by the end gives U+FFFD and advances one
    // byte. For example E2 82 at the end gives two replacement characters.
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. C3 A9 has one extra byte: C3 & 1F is 3,
    // and (3 << 6) | 29 is E9.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += c;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Three-byte form: U+20AC becomes E2 82 AC, taking the top 4 bits, then 6, then 6.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace platform::browser::fake
