/*
 * Answers four exact paths with weather or horoscope content and returns nullopt for every other
 * path. PersonalPage picks a handler, which decodes its one query value with Param and builds the
 * markup around the result. Weather text is computed from a hash of the zip, and horoscope text is
 * looked up in a constant table, so nothing is stored between requests. Request text is escaped
 * before it enters a body, while titles are handed over raw because HtmlPage escapes them.
 */
#include "apps/demo_service/personal_pages.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "apps/demo_service/page_layout.h"
#include "apps/demo_service/query_text.h"

namespace demo_service {
namespace {

using testing_support::HttpRequest;
using testing_support::HttpResponse;

constexpr std::array<std::string_view, 5> kSkies = {"Sunny", "Partly cloudy", "Showers", "Overcast",
                                                    "Light snow"};

// HoroscopeDocument writes both fields into XML unescaped, so neither may hold a markup character
// such as & or <.
struct Sign {
  std::string_view name;
  std::string_view today;
};

constexpr std::array kSigns = {
    Sign{"aries", "A bold start pays off; finish what you began last week."},
    Sign{"taurus", "Patience with a slow project brings a pleasant surprise."},
    Sign{"gemini", "Two good ideas arrive at once: write both down."},
    Sign{"cancer", "A quiet evening at home restores your energy."},
    Sign{"leo", "Someone notices your generosity today."},
    Sign{"virgo", "Order on your desk brings order to your thoughts."},
    Sign{"libra", "A fair word settles an old disagreement."},
    Sign{"scorpio", "Trust your instinct about a new offer."},
    Sign{"sagittarius", "A short trip widens your view."},
    Sign{"capricorn", "Steady work earns you an unexpected free afternoon."},
    Sign{"aquarius", "An unusual plan wins friends."},
    Sign{"pisces", "Music lifts your mood; share it."},
};

// The match is exact and case-sensitive, so "Leo" finds nothing. The pointer leads into kSigns,
// which has static storage, so it stays valid after the return.
const Sign* FindSign(std::string_view name) {
  for (const Sign& sign : kSigns) {
    if (sign.name == name) return &sign;
  }
  return nullptr;
}

std::string Param(const HttpRequest& request, std::string_view key) {
  return DecodeQueryComponent(request.QueryValue(key));
}

std::string Forecast(const std::string& zip) {
  // Equal strings hash alike within one run of the program, which keeps a zip's forecast stable
  // without storing it. The remainder by 25 sets a high of 5 to 29 and the quotient picks the sky:
  // a hash of 1234 gives 5 + 9 = 14°C, and 49 % 5 = 4, "Light snow".
  std::size_t seed = std::hash<std::string>{}(zip);
  int high = 5 + static_cast<int>(seed % 25);
  return std::string(kSkies[(seed / 25) % kSkies.size()]) + ", " + std::to_string(high) + "°C";
}

HttpResponse WeatherButtonPage(const HttpRequest& request) {
  std::string zip = Param(request, "zip");
  // Forecast takes the decoded zip, not the escaped one, so this page and the forecast page hash
  // the same string and agree about today.
  std::string text = zip.empty() ? "Set your zip code" : EscapeHtml(zip) + ": " + Forecast(zip);
  std::string body =
      "<div id=\"weather\" style=\"font:11px sans-serif;white-space:nowrap\">" + text + "</div>";
  return HtmlResponse(
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Weather"
      "</title></head><body style=\"margin:0\">" +
      body + "</body></html>\n");
}

HttpResponse ForecastPage(const HttpRequest& request) {
  std::string zip = Param(request, "zip");
  if (zip.empty()) {
    return HtmlResponse(HtmlPage("Weather",
                                 "<h1>Weather</h1>\n<p>Enter your zip code in the "
                                 "toolbar settings to see your forecast.</p>"));
  }
  // Tomorrow hashes the zip with "+1" appended, which gives a second forecast that is just as
  // stable as today's.
  std::string body = "<h1>Weather for <span id=\"zip\">" + EscapeHtml(zip) + "</span></h1>\n" +
                     "<p>Today: " + Forecast(zip) + "</p>\n<p>Tomorrow: " + Forecast(zip + "+1") +
                     "</p>";
  // The zip is not escaped here: doing so would escape it twice and show "&amp;" in the title.
  return HtmlResponse(HtmlPage("Weather for " + zip, body));
}

std::string TodayText(const std::string& sign) {
  const Sign* known = FindSign(sign);
  return known != nullptr ? std::string(known->today)
                          : "Add your birthday in the toolbar settings to see your stars.";
}

// Only a known sign goes into the document: any other text could be bytes that are not UTF-8 and
// would leave the button's style sheet a document that does not parse.
HttpResponse HoroscopeDocument(const HttpRequest& request) {
  std::string sign = Param(request, "sign");
  const Sign* known = FindSign(sign);
  // An unknown sign leaves the attribute empty while TodayText supplies the hint, so the document
  // has the same structure either way.
  std::string name = known != nullptr ? std::string(known->name) : std::string();
  return TypedResponse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<horoscope sign=\"" + name +
                           "\"><today>" + TodayText(sign) + "</today></horoscope>\n",
                       "application/xml");
}

// Unlike the XML document, this page repeats an unknown sign, escaped, above the hint.
HttpResponse HoroscopePage(const HttpRequest& request) {
  std::string sign = Param(request, "sign");
  std::string body = "<h1>Horoscope: <span id=\"sign\">" + EscapeHtml(sign) + "</span></h1>\n<p>" +
                     EscapeHtml(TodayText(sign)) + "</p>";
  return HtmlResponse(HtmlPage("Horoscope for " + sign, body));
}

}  // namespace

std::optional<HttpResponse> PersonalPage(const HttpRequest& request) {
  if (request.path == "/weather") return WeatherButtonPage(request);
  if (request.path == "/weather/forecast") return ForecastPage(request);
  if (request.path == "/horoscope") return HoroscopeDocument(request);
  if (request.path == "/horoscope/today") return HoroscopePage(request);
  return std::nullopt;
}

}  // namespace demo_service
