/*
 * Turns the result of a brand check into text for a person or JSON for a program. Both functions
 * keep the findings in the order they were given.
 */
#include "brand/kit/brand_report.h"

#include <cstdio>

namespace {

// Returns the text with its surrounding quotes, ready to stand as a JSON value.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  // Unsigned matters: as negative chars, the bytes of UTF-8 text would pass the test for control
  // characters below and be escaped.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace

std::string BrandReportText(const BrandCheckReport& report) {
  if (!report.readable) return "cannot check the brand: " + report.unreadable + "\n";
  std::string text;
  for (const BrandFinding& f : report.findings) {
    text += f.file;
    if (f.line > 0) text += ":" + std::to_string(f.line);
    text += ": ";
    if (!f.element.empty())
      text += f.element + (f.attribute.empty() ? "" : " " + f.attribute) + ": ";
    text += f.problem + "\n    fix: " + f.fix + "\n";
  }
  const std::size_t count = report.findings.size();
  text += count == 0 ? "no findings: the toolbar reads every element as written\n"
                     : std::to_string(count) + (count == 1 ? " finding\n" : " findings\n");
  return text;
}

std::string BrandReportJson(const BrandCheckReport& report) {
  std::string json = "{\"readable\": ";
  json += report.readable ? "true" : "false";
  json += ", \"unreadable\": " + JsonString(report.unreadable) + ", \"findings\": [";
  for (std::size_t i = 0; i < report.findings.size(); ++i) {
    const BrandFinding& f = report.findings[i];
    // The separator goes before each item, so no comma follows the last one.
    json += i == 0 ? "\n  " : ",\n  ";
    json += "{\"file\": " + JsonString(f.file) + ", \"line\": " + std::to_string(f.line) +
            ", \"element\": " + JsonString(f.element) +
            ", \"attribute\": " + JsonString(f.attribute) +
            ", \"problem\": " + JsonString(f.problem) + ", \"fix\": " + JsonString(f.fix) + "}";
  }
  json += report.findings.empty() ? "]}\n" : "\n]}\n";
  return json;
}
