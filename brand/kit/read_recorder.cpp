/*
 * Collects what the readers did with each element, then compares it with the document itself.
 * While the readers run, the observer calls fill one record per element; afterwards Report() walks
 * the tree and looks each element up. No record means the element was never read, and an attribute
 * outside its asked list was never asked for.
 */
#include "brand/kit/read_recorder.h"

#include <algorithm>

using platform::xml::Node;
using platform::xml::NodeType;

namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

// The reference holds until the next new element, since adding a record may move the vector's
// contents. Callers use it at once.
ReadRecorder::Record& ReadRecorder::RecordOf(const Node& element) {
  for (auto& record : records_) {
    if (record.element == element) return record;
  }
  records_.push_back(Record{element, {}, {}, false, {}, {}});
  return records_.back();
}

const ReadRecorder::Record* ReadRecorder::Find(const Node& element) const {
  for (const auto& record : records_) {
    if (record.element == element) return &record;
  }
  return nullptr;
}

void ReadRecorder::Asked(const Node& element, std::string_view attribute) {
  auto& asked = RecordOf(element).asked;
  // Keeps each name once per element, however often the readers ask.
  if (std::find(asked.begin(), asked.end(), attribute) == asked.end()) {
    asked.emplace_back(attribute);
  }
}

void ReadRecorder::Visited(const Node& element) {
  // An empty record is enough: it tells a visited element from one never read.
  RecordOf(element);
}

void ReadRecorder::Ignored(const Node& element, std::string_view attribute,
                           std::string_view expected) {
  auto text = element.GetAttribute(attribute).value_or("");
  RecordOf(element).ignored.push_back(
      {std::string(attribute), Quoted(text), "write " + std::string(expected)});
}

void ReadRecorder::Skipped(const Node& element, std::string_view reason, std::string_view fix) {
  Record& record = RecordOf(element);
  if (record.skipped) return;  // the first reason is the one that decided
  record.skipped = true;
  record.skip_reason = reason;
  record.skip_fix = fix;
}

// Pairs can repeat: two feed elements asked for ttl give (feed, ttl) twice.
std::vector<std::pair<std::string, std::string>> ReadRecorder::AskedAttributes() const {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& record : records_) {
    for (const std::string& attribute : record.asked) {
      pairs.emplace_back(record.element.Name(), attribute);
    }
  }
  return pairs;
}

void ReadRecorder::Report(const Node& root, const std::string& file, const AttributeCheck& check,
                          std::vector<BrandFinding>* findings) const {
  ReportElement(root, file, check, findings);
}

void ReadRecorder::ReportElement(const Node& element, const std::string& file,
                                 const AttributeCheck& check,
                                 std::vector<BrandFinding>* findings) const {
  const std::string name = element.Name();
  auto add = [&](std::string attribute, std::string problem, std::string fix) {
    findings->push_back(
        {file, element.Line(), name, std::move(attribute), std::move(problem), std::move(fix)});
  };
  const Record* record = Find(element);
  if (record == nullptr) {
    add("", "the toolbar does not read a " + Quoted(name) + " element here",
        "remove it, or check its name and where it stands");
    // Its children are not walked, so one finding stands for the whole subtree.
    return;
  }
  if (record->skipped) {
    add("", "the toolbar leaves this " + name + " out: " + record->skip_reason, record->skip_fix);
    // The reason given covers the element's attributes and children as well.
    return;
  }
  for (const std::string& attribute : element.AttributeNames()) {
    const auto& asked = record->asked;
    if (std::find(asked.begin(), asked.end(), attribute) == asked.end()) {
      add(attribute, "the toolbar does not read " + Quoted(attribute) + " on " + name,
          "remove it, or check its spelling");
    } else if (check) {
      // Reached for attributes that were asked for; an empty check function is allowed and skips
      // this.
      check(element, attribute, element.GetAttribute(attribute).value_or(""));
    }
  }
  for (const auto& note : record->ignored) {
    add(note.attribute, note.text + " is not a value the toolbar takes; it keeps the default",
        note.fix);
  }
  for (Node child = element.FirstChild(); child; child = child.NextSibling()) {
    // Parents come before their children and siblings in document order; text and comments are
    // passed over.
    if (child.Type() == NodeType::kElement) ReportElement(child, file, check, findings);
  }
}
