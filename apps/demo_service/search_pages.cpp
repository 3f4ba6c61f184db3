/*
 * Builds search pages whose results are made from the request's own words. FindEngine maps the
 * path to a row of kEngines, QueryOf reads the query by that row's keys or from the path itself,
 * and SearchResultsPage splits it into words and repeats them in a fixed number of results.
 * Callers must check IsSearchPath first, because SearchResultsPage dereferences the found row
 * without a null check.
 */
#include "apps/demo_service/search_pages.h"

#include <array>
#include <string_view>

#include "apps/demo_service/page_layout.h"
#include "apps/demo_service/query_text.h"

namespace demo_service {
namespace {

constexpr int kResultCount = 6;
// The closing slash is part of the match: "/results" alone is no search path, while "/results/" is
// one with an empty query.
constexpr std::string_view kResultsPrefix = "/results/";

// The keys are query parameter names; option_key is also printed as the label of its value.
struct Engine {
  std::string_view path;
  std::string_view name;
  std::string_view query_key;   // the primary field
  std::string_view option_key;  // a second field shown beside the query; empty if none
  // For a person's name: the key of the first name, shown before the query key's last name.
  std::string_view first_name_key = {};
};

// The web row must stay first, because FindEngine returns row 0 for paths under kResultsPrefix.
constexpr std::array kEngines = {
    Engine{"/search", "Web", "q", ""},
    Engine{"/search/images", "Images", "q", "size"},
    Engine{"/search/news", "News", "q", "region"},
    Engine{"/search/people", "People", "last", "state", "first"},
    Engine{"/search/answers", "Answers", "q", ""},
};

const Engine* FindEngine(std::string_view path) {
  for (const Engine& engine : kEngines) {
    if (engine.path == path) return &engine;
  }
  return path.starts_with(kResultsPrefix) ? &kEngines[0] : nullptr;
}

std::string QueryOf(const testing_support::HttpRequest& request, const Engine& engine) {
  if (request.path.starts_with(kResultsPrefix)) {
    std::string_view encoded = std::string_view(request.path).substr(kResultsPrefix.size());
    // Each pass removes one layer of encoding: "a%2520b" becomes "a%20b" and then "a b".
    return DecodeQueryComponent(DecodeQueryComponent(encoded));
  }
  std::string query = DecodeQueryComponent(request.QueryValue(engine.query_key));
  if (engine.first_name_key.empty()) return query;
  std::string first = DecodeQueryComponent(request.QueryValue(engine.first_name_key));
  // The space is added only between two non-empty names: "a" and "b" give "a b", and if either is
  // empty the sum is just the other.
  return first.empty() || query.empty() ? first + query : first + " " + query;
}

// One result: every word appears in its title, in its address and twice in its text.
std::string ResultHtml(const std::vector<std::string>& words, int number) {
  std::string joined;
  std::string slug;
  std::string text;
  for (const std::string& word : words) {
    // Words must arrive unescaped. The strings built from `safe` go into the markup as they are.
    std::string safe = EscapeHtml(word);
    joined += (joined.empty() ? "" : " ") + safe;
    slug += (slug.empty() ? "" : "-") + safe;
    text += "All about " + safe + ", with " + safe + " tips and pictures. ";
  }
  std::string n = std::to_string(number);
  return "<div class=\"result\"><a href=\"/news/world/" + n + "\">" + joined + " &mdash; guide " +
         n + "</a><div class=\"url\">127.0.0.1/guides/" + slug + "/" + n + "</div><p>" + text +
         "</p></div>\n";
}

// The form leads back to the engine's own path, so a page reached under /results/ submits its next
// search to /search.
std::string SearchForm(const Engine& engine, const std::string& query) {
  return "<form action=\"" + std::string(engine.path) + "\" method=\"get\"><input name=\"" +
         std::string(engine.query_key) + "\" value=\"" + EscapeHtml(query) +
         "\" size=\"40\"> <button>Search</button></form>\n";
}

}  // namespace

bool IsSearchPath(const std::string& path) {
  return FindEngine(path) != nullptr;
}

testing_support::HttpResponse SearchResultsPage(const testing_support::HttpRequest& request) {
  const Engine& engine = *FindEngine(request.path);
  std::string query = QueryOf(request, engine);
  // The default limit applies: results use at most ten words, while the heading and title show the
  // whole query.
  std::vector<std::string> words = QueryWords(query);
  std::string body = "<h1>" + std::string(kBrandName) + " " + std::string(engine.name) +
                     " search</h1>\n" + SearchForm(engine, query);
  if (!engine.option_key.empty()) {
    body += "<p>" + EscapeHtml(engine.option_key) + ": <b id=\"option\">" +
            EscapeHtml(DecodeQueryComponent(request.QueryValue(engine.option_key))) + "</b></p>\n";
  }
  // A query of nothing but spaces has no words either and ends here, before any result is built.
  if (words.empty()) {
    body += "<p>Type some words to search for.</p>";
    return HtmlResponse(HtmlPage(std::string(kBrandName) + " search", body));
  }
  body += "<p>Results for <b id=\"query\">" + EscapeHtml(query) + "</b></p>\n";
  for (int i = 1; i <= kResultCount; ++i) body += ResultHtml(words, i);
  return HtmlResponse(HtmlPage(query + " - " + std::string(kBrandName) + " search", body));
}

testing_support::HttpResponse SearchPanePage() {
  // The field name "q" must match the query key of the /search row. The target "_main" asks for
  // the results to open outside the pane.
  std::string body =
      "<h1>" + std::string(kBrandName) +
      "</h1>\n<form action=\"/search\" method=\"get\" target=\"_main\"><input name=\"q\" "
      "size=\"16\" autofocus> <button>Go</button></form>\n";
  return HtmlResponse(HtmlPage(std::string(kBrandName) + " search pane", body));
}

}  // namespace demo_service
