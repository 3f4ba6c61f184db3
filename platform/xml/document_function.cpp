#include "platform/xml/document_function.h"

#include <libxml/uri.h>
#include <libxml/xpathInternals.h>
#include <libxslt/functions.h>

namespace platform::xml::internal {
namespace {

// Reserved URI characters and "%" stay, so addresses that are already escaped pass unchanged.
constexpr char kKeptCharacters[] = "/:?#[]@!$&'()*+,;=%";

xmlXPathObjectPtr EscapedString(const xmlChar* text) {
  xmlChar* escaped = xmlURIEscapeStr(text, BAD_CAST kKeptCharacters);
  if (escaped == nullptr) return nullptr;
  return xmlXPathWrapString(escaped);  // takes ownership
}

// libxslt's document() on one reference; `base` (may be null) is the node-set whose first node
// gives the base address. Answers the loaded nodes, or null on an XPath error.
xmlXPathObjectPtr LoadOne(xmlXPathParserContextPtr ctxt, const xmlChar* reference,
                          xmlXPathObjectPtr base) {
  xmlXPathObjectPtr argument = EscapedString(reference);
  if (argument == nullptr) return nullptr;
  valuePush(ctxt, argument);
  if (base != nullptr) valuePush(ctxt, xmlXPathObjectCopy(base));
  xsltDocumentFunction(ctxt, base != nullptr ? 2 : 1);
  if (ctxt->error != XPATH_EXPRESSION_OK) return nullptr;
  return valuePop(ctxt);
}

void DocumentFunction(xmlXPathParserContextPtr ctxt, int nargs) {
  if (nargs < 1 || nargs > 2) {
    xsltDocumentFunction(ctxt, nargs);  // reports the arity error
    return;
  }
  xmlXPathObjectPtr base = nargs == 2 ? valuePop(ctxt) : nullptr;
  xmlXPathObjectPtr references = valuePop(ctxt);
  xmlXPathObjectPtr result = nullptr;
  if (references != nullptr && references->type == XPATH_NODESET) {
    // Each node is a reference of its own, relative to its own base unless a base was given.
    result = xmlXPathNewNodeSet(nullptr);
    xmlNodeSetPtr nodes = references->nodesetval;
    for (int i = 0; result != nullptr && nodes != nullptr && i < nodes->nodeNr; ++i) {
      xmlChar* reference = xmlXPathCastNodeToString(nodes->nodeTab[i]);
      xmlXPathObjectPtr own_base =
          base != nullptr ? nullptr : xmlXPathNewNodeSet(nodes->nodeTab[i]);
      xmlXPathObjectPtr loaded = LoadOne(ctxt, reference, base != nullptr ? base : own_base);
      xmlFree(reference);
      xmlXPathFreeObject(own_base);
      if (loaded == nullptr) {
        xmlXPathFreeObject(result);
        result = nullptr;
        break;
      }
      result->nodesetval = xmlXPathNodeSetMerge(result->nodesetval, loaded->nodesetval);
      xmlXPathFreeObject(loaded);
    }
  } else if (references != nullptr) {
    xmlChar* reference = xmlXPathCastToString(references);
    result = LoadOne(ctxt, reference, base);
    xmlFree(reference);
  }
  xmlXPathFreeObject(references);
  xmlXPathFreeObject(base);
  if (result == nullptr) {
    if (ctxt->error == XPATH_EXPRESSION_OK) ctxt->error = XPATH_MEMORY_ERROR;
    return;
  }
  valuePush(ctxt, result);
}

}  // namespace

bool InstallDocumentFunction(xsltTransformContextPtr context) {
  xmlXPathContextPtr xpath = context->xpathCtxt;
  if (xpath == nullptr) return false;
  // Registering over an existing name fails, so the built-in one is removed first.
  xmlXPathRegisterFunc(xpath, BAD_CAST "document", nullptr);
  return xmlXPathRegisterFunc(xpath, BAD_CAST "document", DocumentFunction) == 0;
}

}  // namespace platform::xml::internal
