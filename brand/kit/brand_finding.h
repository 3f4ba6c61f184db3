#pragma once

#include <string>
#include <vector>

// One thing in a brand folder that the toolbar would skip, or read otherwise than its author
// probably meant.
struct BrandFinding {
  std::string file;       // relative to the brand folder, e.g. "settings.xml"
  int line = 0;           // 1 for the first line; 0 for the file as a whole
  std::string element;    // the element's name, "" for the file as a whole
  std::string attribute;  // "" when the finding is about the element or file
  std::string problem;    // what the toolbar does with it
  std::string fix;        // what would make it do what was meant
};

// What a check of one brand folder found. `readable` is false when the folder itself could not
// be read (then `findings` is empty and `unreadable` says why).
struct BrandCheckReport {
  bool readable = true;
  std::string unreadable;
  std::vector<BrandFinding> findings;
};
