#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "brand/kit/brand_finding.h"
#include "config/brand_attributes.h"
#include "platform/xml/node.h"

// Records what the toolbar's own brand-file readers did with each element of one document
// (installed with brand_attributes::ScopedReadObserver while they read), then tells the author
// what was skipped, ignored or never read at all.
class ReadRecorder : public brand_attributes::ReadObserver {
 public:
  void Asked(const platform::xml::Node& element, std::string_view attribute) override;
  void Visited(const platform::xml::Node& element) override;
  void Ignored(const platform::xml::Node& element, std::string_view attribute,
               std::string_view expected) override;
  void Skipped(const platform::xml::Node& element, std::string_view reason,
               std::string_view fix) override;

  // Called for every attribute the readers asked for and the element has, with its text, so
  // that the caller can look at values (addresses, file names) of attributes the toolbar uses.
  using AttributeCheck = std::function<void(
      const platform::xml::Node& element, const std::string& attribute, const std::string& value)>;

  // Every (element name, attribute) the readers asked for, whether the element had it or not.
  std::vector<std::pair<std::string, std::string>> AskedAttributes() const;

  // Walks the document from `root` and appends a finding for each element left out (with the
  // reader's reason), each element the readers never looked at, each attribute they never asked
  // for and each value they did not take. The document must still be loaded.
  void Report(const platform::xml::Node& root, const std::string& file, const AttributeCheck& check,
              std::vector<BrandFinding>* findings) const;

 private:
  struct Record {
    platform::xml::Node element;
    std::vector<std::string> asked;
    struct Note {
      std::string attribute, text, fix;
    };
    std::vector<Note> ignored;
    bool skipped = false;
    std::string skip_reason, skip_fix;
  };
  Record& RecordOf(const platform::xml::Node& element);
  const Record* Find(const platform::xml::Node& element) const;
  void ReportElement(const platform::xml::Node& element, const std::string& file,
                     const AttributeCheck& check, std::vector<BrandFinding>* findings) const;

  std::vector<Record> records_;  // brand files are small: a list is enough
};
