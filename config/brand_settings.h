#pragma once

#include <string>

// The root attributes of settings.xml: the brand's addresses, images and feature switches.
// Members start at the values that hold when settings.xml does not give them. Paths marked
// "full path" hold the user data folder joined with the file name the brand wrote.
struct BrandSettings {
  std::string logobitmap;
  std::string logobitmapmask;
  std::string installcompleteurl;
  std::string upgradecompleteurl;
  std::string uninstallcompleteurl;
  std::string brandhomepageurl;
  std::string brandautosearchurl;
  bool showautosearchoption = true;
  bool hidepersonalizationinstallscreens = false;
  std::string brandsearchbarurl;
  std::string brandversioncheckurl;
  std::string brandversioncheckmanualurl;
  std::string emailpageurl;
  std::string autosearchsetcookieurl;
  std::string blockedpopupdefaultsound;   // full path; also the default of the sound option
  std::string blockedpopupdefaultcursor;  // full path; the popup blocker loads the cursor from it
  std::string popupblockerenabledicon;    // full path
  std::string popupblockerdisabledicon;   // full path
  std::string popupblockedicon;           // full path
  std::string popupallowedicon;           // full path
  std::string feedinfourl;
  std::string loginstallurl;
  std::string logreinstallurl;
  std::string logupgradeurl;
  std::string loguninstallurl;
  bool zipcodeoff = false;
  bool featureexcludepopupblocker = false;
  bool featureexcludeticker = false;
};
