#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/ui/modal_handler.h"
#include "testing/sandbox.h"

namespace install_testing {

// A stored value's type and bytes, comparable.
using StoredValue = std::pair<platform::registry::ValueType, std::vector<std::uint8_t>>;

// Every value below `path` (and `path` itself), as "sub\key|name" -> type and bytes; every key
// also appears as "sub\key|" with type kNone, so key-only entries count too.
std::map<std::string, StoredValue> Snapshot(platform::registry::Hive hive, const std::string& path);

bool KeyExists(platform::registry::Hive hive, const std::string& path);

// The lines of a log file without their "\r\n"; none when the file is missing.
std::vector<std::string> LogLines(const std::string& path);
// Whether some line of `lines` equals `line`.
bool HasLine(const std::vector<std::string>& lines, const std::string& line);

// Message boxes answered in place of a person: each box is recorded and answered by `answer`
// (by default the box's default answer).
struct RecordedBoxes {
  std::vector<platform::ui::MessageBoxRequest> boxes;
  std::function<int(const platform::ui::MessageBoxRequest&)> answer;
};
std::shared_ptr<platform::ui::ScriptedModalHandler> Recorder(RecordedBoxes* recorded);

// An executable shell script at `path` that writes its arguments, one per line, to
// `record_path` and exits with `exit_code`.
void WriteRecordingProgram(const std::string& path, const std::string& record_path, int exit_code);

}  // namespace install_testing
