/*
 * Shows that the shipped brand gives no finding and that each single damage to a copy of it gives
 * exactly one. The table test rests on the first: as the untouched brand is free of findings, the
 * one finding of a case must come from its damage. Each case gets its own sandboxed copy, is
 * damaged by its function, checked, and compared field by field. A last test covers a folder that
 * does not exist, which is a state of the report and not a finding.
 */
#include "brand/kit/brand_check.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "brand/kit/brand_report.h"
#include "testing/sandbox.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Put into the failure messages, so that a wrong number of findings shows which ones they were.
std::string Describe(const BrandCheckReport& report) {
  return BrandReportText(report);
}

// The Trevant brand copied into a sandbox, to be broken one way per case.
struct BrandCopy {
  BrandCopy() {
    // The final "/" is needed, since Replace and the cases append file names directly.
    folder = sandbox.Path("brand/");
    fs::create_directories(folder);
    // Without the recursive option this copies only the files that lie directly in the brand
    // folder, not subfolders.
    fs::copy(testing_support::SourceDir() + "/brand/trevant", folder);
  }
  // Changes the first occurrence only, in the raw text of the file, so entities such as "&amp;"
  // must be written as they stand there.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = ReadFile(folder + file);
    const auto at = text.find(from);
    // A failed ASSERT leaves Replace but not the test. The brand then stays undamaged, and the
    // case fails again on its count of findings.
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    text.replace(at, from.size(), to);
    WriteFile(folder + file, text);
  }
  testing_support::Sandbox sandbox;
  std::string folder;
};

TEST(BrandCheck, TheShippedBrandHasNoFinding) {
  const auto report = CheckBrandFolder(testing_support::SourceDir() + "/brand/trevant");
  EXPECT_TRUE(report.readable);
  EXPECT_TRUE(report.findings.empty()) << Describe(report);
}

// What to break and the one finding expected for it. An empty attribute means the finding is about
// the element; an empty element means it is about the file.
struct BrokenBrand {
  const char* name;
  std::function<void(BrandCopy&)> damage;
  const char* file;
  const char* element;
  const char* attribute;
  const char* problem;  // a part of the finding's text
};

TEST(BrandCheck, EachBrokenBrandGivesItsOneFinding) {
  const BrokenBrand cases[] = {
      {"content button without its caption",
       [](BrandCopy& b) { b.Replace("settings.xml", "buttontext=\"My News\"", ""); },
       "settings.xml", "contentbutton", "", "has no \"buttontext\" attribute"},
      {"unknown attribute",
       [](BrandCopy& b) {
         b.Replace("mainmenu.xml", "text=\"Privacy\"", "text=\"Privacy\" colour=\"red\"");
       },
       "mainmenu.xml", "menuitem", "colour", "does not read \"colour\""},
      {"unknown element",
       [](BrandCopy& b) { b.Replace("settings.xml", "<newsfeeds>", "<colours/>\n  <newsfeeds>"); },
       "settings.xml", "colours", "", "does not read a \"colours\" element"},
      {"keyword it does not take",
       [](BrandCopy& b) {
         b.Replace("settings.xml", "tickersize=\"medium\"", "tickersize=\"huge\"");
       },
       "settings.xml", "defaults", "tickersize", "\"huge\" is not a value"},
      {"flag written as a word",
       [](BrandCopy& b) {
         b.Replace("settings.xml", "showbuttontext=\"1\"", "showbuttontext=\"true\"");
       },
       "settings.xml", "defaults", "showbuttontext", "\"true\" is not a value"},
      {"content button wider than a toolbar",
       [](BrandCopy& b) { b.Replace("settings.xml", "size=\"250\"", "size=\"2000000000\""); },
       "settings.xml", "contentbutton", "size", "wider than a toolbar"},
      {"two engines with one id",
       [](BrandCopy& b) { b.Replace("searchengines.xml", "id=\"images\"", "id=\"web\""); },
       "searchengines.xml", "menuitem", "id", "already used on line"},
      {"placeholder no field fills",
       [](BrandCopy& b) {
         // The parser turns "&amp;lang=%lang" into "&lang=%lang". The token "%lang" starts with no
         // field's placeholder and, as "l" is no hex digit, is not taken for an escape.
         b.Replace("searchengines.xml", "answers?q=%s", "answers?q=%s&amp;lang=%lang");
       },
       "searchengines.xml", "menuitem", "url", "uses %lang"},
      {"field the address never uses",
       [](BrandCopy& b) { b.Replace("searchengines.xml", "&amp;size=%size", ""); },
       "searchengines.xml", "field", "urlsubstitute", "never uses %size"},
      {"last-comma-first field whose parts the address lacks",
       [](BrandCopy& b) {
         // The bare "%name" left in the address still starts with the field's placeholder, so it
         // is not also reported as unfilled and the case keeps to one finding.
         b.Replace("searchengines.xml", "last=%name_last&amp;first=%name_first", "name=%name");
       },
       "searchengines.xml", "field", "lastcommafirst", "%name_first and %name_last"},
      {"missing picture", [](BrandCopy& b) { fs::remove(b.folder + "people.ico"); },
       "searchengines.xml", "menuitem", "icon", "\"people.ico\" is not in the brand folder"},
      {"picture that does not decode",
       [](BrandCopy& b) { WriteFile(b.folder + "people.ico", "not a picture"); },
       "searchengines.xml", "menuitem", "icon", "cannot be read as a picture"},
      {"sound that is not a wave file",
       [](BrandCopy& b) { WriteFile(b.folder + "popup_blocked.wav", "not a sound"); },
       "settings.xml", "settings", "blockedpopupdefaultsound", "not a playable .wav"},
      {"style sheet that does not transform",
       [](BrandCopy& b) { WriteFile(b.folder + "ticker.xslt", "<nothing/>"); }, "settings.xml",
       "contentbutton", "cachexslt", "does not transform the brand's sample"},
      {"address that is not a web address",
       [](BrandCopy& b) {
         b.Replace("mainmenu.xml", "url=\"&service;/privacy\"", "url=\"file:///etc/passwd\"");
       },
       "mainmenu.xml", "menuitem", "url", "not an http or https address"},
      {"menu item naming no command",
       [](BrandCopy& b) { b.Replace("mainmenu.xml", "feature=\"AboutBox\"", "feature=\"About\""); },
       "mainmenu.xml", "menuitem", "", "\"About\" is not a toolbar command"},
      {"default engine that does not exist",
       [](BrandCopy& b) {
         // The finding is made while the engines are checked, yet it belongs to settings.xml,
         // where the wrong id is written.
         b.Replace("settings.xml", "defaultsearchid=\"web\"", "defaultsearchid=\"video\"");
       },
       "settings.xml", "defaults", "defaultsearchid", "no engine with the id \"video\""},
      {"missing main menu", [](BrandCopy& b) { fs::remove(b.folder + "mainmenu.xml"); },
       "mainmenu.xml", "", "", "the file is missing"},
  };
  for (const BrokenBrand& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case, so that damages do not add up.
    BrandCopy brand;
    c.damage(brand);
    const auto report = CheckBrandFolder(brand.folder);
    // This has to be an ASSERT, because front() on an empty list is undefined. It also ends the
    // loop, so the cases after a failing one do not run.
    ASSERT_EQ(report.findings.size(), 1u) << Describe(report);
    const BrandFinding& finding = report.findings.front();
    EXPECT_EQ(finding.file, c.file);
    EXPECT_EQ(finding.element, c.element);
    EXPECT_EQ(finding.attribute, c.attribute);
    EXPECT_NE(finding.problem.find(c.problem), std::string::npos) << finding.problem;
    EXPECT_FALSE(finding.fix.empty());
    // A line is given exactly when the finding names an element: the missing main menu has
    // neither.
    EXPECT_EQ(finding.line > 0, !finding.element.empty()) << finding.line;
  }
}

TEST(BrandCheck, AFolderThatCannotBeReadIsNotAFinding) {
  testing_support::Sandbox sandbox;
  // The path is named but never created, so the check stops before it looks for any file of the
  // brand.
  const auto report = CheckBrandFolder(sandbox.Path("no such brand"));
  EXPECT_FALSE(report.readable);
  EXPECT_TRUE(report.findings.empty());
  EXPECT_NE(BrandReportJson(report).find("\"readable\": false"), std::string::npos);
}

}  // namespace
