#pragma once

#include <string>

// Loads the XML file and the XSLT style sheet (local files only), transforms the one with the
// other and writes the result text (UTF-8) to `output_path`. The output is replaced atomically:
// readers (a content control loading its page) see the old page or the new one, never a part.
// False when either document does not load or parse, the transform fails or the file cannot be
// written; the old output file is then left as it was. Blocks; any thread.
bool TransformXmlFile(const std::string& xml_path, const std::string& output_path,
                      const std::string& style_sheet_path);
