/*
 * Holds the format table to the toolbar's readers and to the written page. The readers run over
 * the three XML files with a recorder installed, and the attributes they ask for are compared with
 * the table in both directions. The page is then compared with the generated text.
 */
#include "brand/kit/brand_format.h"

#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "brand/kit/read_recorder.h"
#include "config/brand_configuration.h"
#include "platform/xml/document.h"
#include "search/engine_catalogue.h"
#include "testing/sandbox.h"

namespace {

using Entry = std::tuple<std::string, std::string, std::string>;  // file, element, attribute

// The caller owns the document and has to keep it while its nodes, or a recorder holding them, are
// in use.
std::unique_ptr<platform::xml::Document> LoadTrevant(const std::string& name) {
  auto document = platform::xml::Document::Create();
  EXPECT_TRUE(document.ok());
  EXPECT_TRUE((*document)->Load(testing_support::SourceDir() + "/brand/trevant/" + name));
  return std::move(*document);
}

// What the toolbar's readers ask for when they read the shipped brand, which uses every kind of
// element.
std::set<Entry> AskedByTheReaders() {
  std::set<Entry> asked;
  // A recorder knows elements and attributes but not the file they came from, so the name is added
  // here.
  auto collect = [&](const std::string& file, const ReadRecorder& recorder) {
    for (const auto& [element, attribute] : recorder.AskedAttributes()) {
      asked.emplace(file, element, attribute);
    }
  };
  const std::string folder = testing_support::SourceDir() + "/brand/trevant/";
  {
    auto document = LoadTrevant("settings.xml");
    ReadRecorder recorder;
    // Declared after the recorder and so destroyed before it: the observer never outlives what it
    // points to, and each block records one file.
    brand_attributes::ScopedReadObserver observing(&recorder);
    Options defaults;
    BrandConfiguration(folder).ReadDocument(document->DocumentElement(), &defaults);
    collect("settings.xml", recorder);
  }
  {
    auto document = LoadTrevant("searchengines.xml");
    ReadRecorder recorder;
    brand_attributes::ScopedReadObserver observing(&recorder);
    EngineCatalogue::ReadEngines(*document);
    collect("searchengines.xml", recorder);
  }
  {
    auto document = LoadTrevant("mainmenu.xml");
    ReadRecorder recorder;
    brand_attributes::ScopedReadObserver observing(&recorder);
    BrandConfiguration::ReadMainMenu(document->DocumentElement());
    collect("mainmenu.xml", recorder);
  }
  return asked;
}

TEST(BrandFormat, TheTableListsExactlyWhatTheReadersRead) {
  std::set<Entry> documented;
  for (const auto& element : BrandFormat()) {
    for (const auto& attribute : element.attributes) {
      // emplace reports false in second when the triple is already there.
      EXPECT_TRUE(documented.emplace(element.file, element.element, attribute.name).second)
          << element.element << " " << attribute.name << " is listed twice";
    }
  }
  const std::set<Entry> asked = AskedByTheReaders();
  for (const auto& [file, element, attribute] : asked) {
    EXPECT_TRUE(documented.count({file, element, attribute}))
        << file << " " << element << " " << attribute << " is read but not documented";
  }
  // An attribute counts as asked for when the brand has its element, so a new kind of element
  // needs an example there.
  for (const auto& [file, element, attribute] : documented) {
    EXPECT_TRUE(asked.count({file, element, attribute}))
        << file << " " << element << " " << attribute << " is documented but never read";
  }
}

TEST(BrandFormat, ThePageOfTheProjectIsTheTableAsItStands) {
  const std::string page =
      testing_support::ReadFile(testing_support::SourceDir() + "/docs/brand-format.md");
  EXPECT_EQ(page, BrandFormatMarkdown())
      << "docs/brand-format.md is out of date: write it anew with `ostrin-brand format`";
}

}  // namespace
