#pragma once

#include <string>
#include <vector>

// The brand folder's format as the toolbar reads it: every file, element and attribute with its
// default and meaning. docs/brand-format.md is BrandFormatMarkdown() as it stands (a test keeps
// the two equal, and keeps this table equal to what the readers ask for), and
// `ostrin-brand format` prints it.
struct BrandAttributeFormat {
  const char* name;
  const char* fallback;  // what the toolbar uses when the attribute is absent
  const char* meaning;
};

struct BrandElementFormat {
  const char* file;
  const char* element;
  const char* where;  // where the element stands in its file
  const char* meaning;
  std::vector<BrandAttributeFormat> attributes;
};

const std::vector<BrandElementFormat>& BrandFormat();

std::string BrandFormatMarkdown();
