#include "platform/xml/parser.h"

#include <libexslt/exslt.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include <climits>
#include <mutex>

#include "platform/xml/document_bounds.h"
#include "platform/xml/style_sheet_loader.h"

namespace platform::xml::internal {
namespace {

// The only option is "no network": without DTDLOAD and NOENT libxml2 reads no external subset
// and substitutes no external entity, and without HUGE its expansion limits stay in force.
constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Refuses every external resource the parser might still ask for, whatever the options say.
xmlParserInputPtr RefuseExternalEntity(void*, const xmlChar*, const xmlChar*) {
  return nullptr;
}

bool IsXslText(xmlNodePtr node) {
  return node != nullptr && node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         xmlStrEqual(node->name, BAD_CAST "text") &&
         xmlStrEqual(node->ns->href, BAD_CAST "http://www.w3.org/1999/XSL/Transform");
}

// xml:space on an element sets white-space handling for its subtree; absent, the parent's holds.
bool PreservesSpace(xmlNodePtr element, bool inherited) {
  if (element->properties == nullptr) return inherited;
  xmlChar* value = xmlGetNsProp(element, BAD_CAST "space", XML_XML_NAMESPACE);
  if (value == nullptr) return inherited;
  const bool preserve = xmlStrEqual(value, BAD_CAST "preserve") ||
                        (inherited && !xmlStrEqual(value, BAD_CAST "default"));
  xmlFree(value);
  return preserve;
}

void DropBlankTextUnder(xmlNodePtr node, bool preserve) {
  const bool keep_blanks = preserve || IsXslText(node);
  xmlNodePtr child = node->children;
  while (child != nullptr) {
    xmlNodePtr next = child->next;
    if (child->type == XML_TEXT_NODE && !keep_blanks && xmlIsBlankNode(child)) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    } else if (child->type == XML_ELEMENT_NODE) {
      DropBlankTextUnder(child, PreservesSpace(child, preserve));
    }
    child = next;
  }
}

void Quiet(void*, const char*, ...) {}

// An entity's replacement text is parsed as markup wherever it is referenced, character
// references already replaced, so its start tags are held to the same bound as the document's
// before it is declared at all. The context's private pointer is the parse's "refused" flag.
void BoundedEntityDecl(void* context, const xmlChar* name, int type, const xmlChar* public_id,
                       const xmlChar* system_id, xmlChar* content) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  if (content != nullptr && !AttributeCountsWithinBound(reinterpret_cast<const char*>(content))) {
    *static_cast<bool*>(ctxt->_private) = true;
    xmlStopParser(ctxt);
    return;
  }
  xmlSAX2EntityDecl(context, name, type, public_id, system_id, content);
}

}  // namespace

void EnsureLibrariesReady() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    exsltRegisterAll();
    // Style-sheet compile errors come back as kErrorInvalidData; nothing is printed.
    xsltSetGenericErrorFunc(nullptr, Quiet);
    InstallStyleSheetLoader();
  });
}

xmlDocPtr ParseBytes(std::string_view bytes, const std::string& url, xmlDictPtr dict) {
  EnsureLibrariesReady();
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  if (!AttributeCountsWithinBound(bytes)) return nullptr;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (ctxt == nullptr) return nullptr;
  ctxt->sax->resolveEntity = RefuseExternalEntity;
  ctxt->sax->externalSubset = nullptr;
  ctxt->sax->entityDecl = BoundedEntityDecl;
  bool refused = false;
  ctxt->_private = &refused;
  if (dict != nullptr) {
    xmlDictFree(ctxt->dict);
    ctxt->dict = dict;
    xmlDictReference(dict);
  }
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()),
                                    url.empty() ? nullptr : url.c_str(), nullptr, kParseOptions);
  const bool sound = doc != nullptr && !refused && ctxt->wellFormed && ctxt->nsWellFormed &&
                     ExpandedTextWithinBound(doc);
  ctxt->_private = nullptr;
  xmlFreeParserCtxt(ctxt);
  // Whoever owns the tree says so in its private pointer (Document sets its own); a tree parsed
  // for a style sheet has none.
  if (doc != nullptr) doc->_private = nullptr;
  if (!sound) {
    xmlFreeDoc(doc);
    return nullptr;
  }
  DropBlankText(reinterpret_cast<xmlNodePtr>(doc));
  return doc;
}

void DropBlankText(xmlNodePtr node) {
  DropBlankTextUnder(node, node->type == XML_ELEMENT_NODE && xmlNodeGetSpacePreserve(node) == 1);
}

}  // namespace platform::xml::internal
