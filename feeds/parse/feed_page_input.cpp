#include "feeds/parse/feed_page_input.h"

#include <algorithm>
#include <string>

#include "feeds/parse/feed_channel.h"
#include "feeds/parse/headline_link.h"

namespace {

using platform::xml::Node;

std::string_view LocalName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsHeadline(const Node& element) {
  return IsOneOf(LocalName(element.Name()), {"item", "entry"});
}

bool InsideHeadline(const Node& element) {
  for (Node parent = element.Parent(); parent; parent = parent.Parent()) {
    if (IsHeadline(parent)) return true;
  }
  return false;
}

// Headlines inside headlines go with the outer one, so none taken out holds another.
void TakeOutHeadlinesPastTheBound(Node document) {
  std::size_t kept = 0;
  platform::xml::NodeList past;
  for (const Node& element : document.GetElementsByTagName("*")) {
    if (!IsHeadline(element) || InsideHeadline(element)) continue;
    if (kept < kMaxFeedHeadlines) {
      ++kept;
    } else {
      past.push_back(element);
    }
  }
  for (Node element : past) (void)element.Remove();
}

void ResolveAddresses(Node element, std::string_view base) {
  const std::string qualified = element.Name();
  const std::string_view name = LocalName(qualified);
  for (const std::string& attribute : element.AttributeNames()) {
    const std::string_view local = LocalName(attribute);
    if (IsOneOf(local, {"url", "src", "resource", "about"}) ||
        (name == "link" && local == "href")) {
      const std::string value = element.GetAttribute(attribute).value_or("");
      (void)element.SetAttribute(attribute, ResolveHeadlineLink(value, base));
    }
  }
  // Whatever the element holds, its text is what a style sheet would copy, so it becomes one
  // text node of the address it stands for.
  if (IsOneOf(name, {"link", "url", "uri", "icon", "logo", "comments", "docs"}) &&
      element.FirstChild()) {
    (void)element.SetText(ResolveHeadlineLink(element.Text(), base));
  }
}

}  // namespace

void PrepareFeedForPage(Node document, std::string_view feed_address) {
  if (!document) return;
  TakeOutHeadlinesPastTheBound(document);
  // Last first: the text of an element replaces its descendants, which are done by then.
  platform::xml::NodeList elements = document.GetElementsByTagName("*");
  for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
    ResolveAddresses(*element, feed_address);
  }
}
