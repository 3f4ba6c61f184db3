#pragma once

#include <optional>

#include "testing/http_server/http_server.h"

namespace demo_service {

// The weather and horoscope answers, by exact path:
//   /weather?zip=Z            the small page the weather button shows (about 110 pixels wide)
//   /weather/forecast?zip=Z   the full forecast page the button opens
//   /horoscope?sign=S         an XML document <horoscope sign="S"><today>..</today></horoscope>
//                             that the brand's style sheet turns into the button's page
//   /horoscope/today?sign=S   the full horoscope page
// The forecast is made up from the zip code, the same for the same code all day; an empty zip or
// an unknown sign gets a page that says so. Input is escaped on every answer.
std::optional<testing_support::HttpResponse> PersonalPage(
    const testing_support::HttpRequest& request);

}  // namespace demo_service
