#include "install/install_test_support.h"

#include <sys/stat.h>

#include <fstream>

#include "testing/sandbox.h"

namespace install_testing {

using platform::registry::Access;
using platform::registry::Key;

namespace {

void Collect(const Key& key, const std::string& prefix, std::map<std::string, StoredValue>* out) {
  (*out)[prefix + "|"] = {platform::registry::ValueType::kNone, {}};
  for (std::uint32_t i = 0;; ++i) {
    auto value = key.EnumValue(i);
    if (!value) break;
    (*out)[prefix + "|" + value->name] = {value->value.type, value->value.data};
  }
  for (std::uint32_t i = 0;; ++i) {
    auto name = key.EnumSubKey(i);
    if (!name) break;
    auto sub = key.OpenSubKey(*name, Access::kRead);
    if (sub) Collect(*sub, prefix + "\\" + *name, out);
  }
}

}  // namespace

std::map<std::string, StoredValue> Snapshot(platform::registry::Hive hive,
                                            const std::string& path) {
  std::map<std::string, StoredValue> out;
  auto key = Key::Open(hive, path, Access::kRead);
  if (key) Collect(*key, path, &out);
  return out;
}

bool KeyExists(platform::registry::Hive hive, const std::string& path) {
  return Key::Open(hive, path, Access::kQueryValue).ok();
}

std::vector<std::string> LogLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& candidate : lines) {
    if (candidate == line) return true;
  }
  return false;
}

std::shared_ptr<platform::ui::ScriptedModalHandler> Recorder(RecordedBoxes* recorded) {
  auto handler = std::make_shared<platform::ui::ScriptedModalHandler>();
  handler->message_box = [recorded](const platform::ui::MessageBoxRequest& request) {
    recorded->boxes.push_back(request);
    return recorded->answer ? recorded->answer(request) : request.DefaultAnswer();
  };
  return handler;
}

void WriteRecordingProgram(const std::string& path, const std::string& record_path, int exit_code) {
  testing_support::WriteFile(path, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" +
                                       record_path + "'\nexit " + std::to_string(exit_code) + "\n");
  ::chmod(path.c_str(), 0755);
}

}  // namespace install_testing
