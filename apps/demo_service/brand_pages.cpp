/*
 * Answers the brand's plain pages: a table of fixed bodies is searched first, then three paths
 * whose pages are built from query parameters. Both kinds go through HtmlPage and HtmlResponse,
 * and parameters reach a page only through Param. Nothing here changes after compilation, so
 * several threads may ask at once.
 */
#include "apps/demo_service/brand_pages.h"

#include <array>
#include <string>
#include <string_view>

#include "apps/demo_service/page_layout.h"
#include "apps/demo_service/query_text.h"

namespace demo_service {
namespace {

using testing_support::HttpRequest;

// The views point into string literals, which live as long as the program. The body is ready
// markup and goes out as written, so a plain ampersand in it has to be spelled as an entity, as in
// the books page.
struct FixedPage {
  std::string_view path;
  std::string_view title;
  std::string_view body;
};

constexpr std::string_view kHomeBody =
    "<h1>Welcome to Trevant</h1>\n"
    "<form action=\"/search\" method=\"get\"><input name=\"q\" size=\"40\"> "
    "<button>Search</button></form>\n"
    "<ul>\n"
    "<li><a href=\"/news\">Headlines</a> and <a href=\"/feeds\">all our feeds</a></li>\n"
    "<li><a href=\"/weather/forecast?zip=10001\">Weather</a> and "
    "<a href=\"/horoscope/today?sign=leo\">today's stars</a></li>\n"
    "<li><a href=\"/deals/travel\">Deals and offers</a></li>\n"
    "<li><a href=\"/popups\">Popup test page</a></li>\n"
    "<li><a href=\"/log\">Pings received</a></li>\n"
    "<li><a href=\"/help\">Help</a> &middot; <a href=\"/privacy\">Privacy</a></li>\n"
    "</ul>";

// The array takes its length from the entries, so a new page needs only a new line here. If two
// entries had the same path, the first would answer.
constexpr std::array kFixedPages = {
    FixedPage{"/", "Trevant", kHomeBody},
    FixedPage{"/home", "Trevant", kHomeBody},
    FixedPage{"/install-complete", "Trevant toolbar installed",
              "<h1>Your toolbar is ready</h1>\n<p>Thank you for installing the Trevant toolbar. "
              "Type in its search box and press Enter to start.</p>\n"
              "<p><a href=\"/home\">Go to the Trevant home page</a></p>"},
    FixedPage{"/upgrade-complete", "Trevant toolbar updated",
              "<h1>Your toolbar is up to date</h1>\n<p>The Trevant toolbar was updated; your "
              "settings, feeds and search history were kept.</p>\n"
              "<p><a href=\"/home\">Go to the Trevant home page</a></p>"},
    FixedPage{"/uninstall-complete", "Trevant toolbar removed",
              "<h1>The toolbar has been removed</h1>\n<p>We are sorry to see you go. You can "
              "install the Trevant toolbar again at any time.</p>"},
    FixedPage{"/help", "Trevant help",
              "<h1>Help and support</h1>\n<p>Type words in the search box and press Enter. "
              "Click a word button to find that word in the page; the highlighter marks every "
              "search word at once.</p>\n<p><a href=\"/help/popups\">About popup blocking</a> "
              "&middot; <a href=\"/feeds/about\">About feeds</a></p>"},
    FixedPage{"/help/popups", "About popup blocking",
              "<h1>About popup blocking</h1>\n<p>Windows that a page opens by itself are "
              "blocked; windows you open by clicking a link are allowed. Hold Ctrl while a page "
              "opens a window to let it through once.</p>\n<p><a href=\"/popups\">Try it on the "
              "popup test page</a></p>"},
    FixedPage{"/privacy", "Trevant privacy",
              "<h1>Privacy</h1>\n<p>The toolbar keeps your search history and settings on this "
              "computer. Install and update notices carry the toolbar's random identifier and "
              "version only.</p>"},
    FixedPage{"/deals/travel", "Travel deals",
              "<h1>Travel</h1>\n<p>Rail passes, ferry crossings and city breaks.</p>"},
    FixedPage{"/deals/books", "Books and music deals",
              "<h1>Books &amp; Music</h1>\n<p>Paperbacks, records and films.</p>"},
    FixedPage{"/deals/home", "Home and garden deals",
              "<h1>Home &amp; Garden</h1>\n<p>Tools, seeds and lamps.</p>"},
    FixedPage{"/deals/computers", "Computer deals",
              "<h1>Computers</h1>\n<p>Keyboards, monitors and software.</p>"},
};

// Decoding has to come before escaping. For %3Cb%3E, decoding gives a bold tag and escaping then
// turns its brackets into entities; the other way round, escaping would find nothing to change and
// decoding would put a live tag into the page.
std::string Param(const HttpRequest& request, std::string_view key) {
  return EscapeHtml(DecodeQueryComponent(request.QueryValue(key)));
}

// The page's address is shown as text and not made a link. It has to arrive percent-encoded as a
// whole: a=1%26b=2 stays one value, while a bare ampersand would end the parameter after the 1.
// The button has type button, so a click does not submit the form.
testing_support::HttpResponse EmailPage(const HttpRequest& request) {
  std::string body = "<h1>E-mail this page</h1>\n<p>Page: <b id=\"title\">" +
                     Param(request, "title") + "</b></p>\n<p>Address: <span id=\"url\">" +
                     Param(request, "url") +
                     "</span></p>\n<form><input name=\"to\" size=\"30\" placeholder=\"To\"> "
                     "<button type=\"button\">Send</button></form>";
  return HtmlResponse(HtmlPage("E-mail a page", body));
}

// This is only the page a reader sees. The program itself comes from /update/installer, which
// DemoService answers before it asks BrandPage. The version stands in an element with its own id,
// apart from the words around it.
testing_support::HttpResponse InstallPage(const HttpRequest& request) {
  std::string body = "<h1>Installing version <span id=\"version\">" + Param(request, "version") +
                     "</span></h1>\n<p>The new toolbar is on its way.</p>";
  return HtmlResponse(HtmlPage("Toolbar update", body));
}

testing_support::HttpResponse MoreInfoPage(const HttpRequest& request) {
  std::string body = "<h1>What is new in version <span id=\"version\">" +
                     Param(request, "version") +
                     "</span></h1>\n<ul><li>Faster feeds</li><li>A clearer popup counter</li></ul>";
  return HtmlResponse(HtmlPage("Toolbar update", body));
}

}  // namespace

// An empty result tells the caller to go on to the next family of pages, so it is not an error
// here.
std::optional<testing_support::HttpResponse> BrandPage(const HttpRequest& request) {
  for (const FixedPage& page : kFixedPages) {
    // The whole path must match, case included: /help is found, /help/ is not. A query on a fixed
    // page is ignored.
    if (page.path == request.path) return HtmlResponse(HtmlPage(page.title, page.body));
  }
  if (request.path == "/email") return EmailPage(request);
  if (request.path == "/update/install") return InstallPage(request);
  if (request.path == "/update/moreinfo") return MoreInfoPage(request);
  return std::nullopt;
}

}  // namespace demo_service
