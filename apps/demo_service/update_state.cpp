#include "apps/demo_service/update_state.h"

#include <charconv>

#include "apps/demo_service/query_text.h"

namespace demo_service {
namespace {

// A stamp that is missing or not a number counts as older than any announcement.
long long StampValue(std::string_view text) {
  long long value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

bool AlreadyApplied(const UpdateAnnouncement& announcement, std::string_view last_applied) {
  long long announced = StampValue(announcement.lastupdated);
  return announced >= 0 && StampValue(last_applied) >= announced;
}

std::string ConfigFiles(const UpdateAnnouncement& announcement, std::string_view base_url) {
  std::string xml;
  for (const std::string& file : announcement.files) {
    xml += "    <config-file>\n      <filename>" + EscapeHtml(file) +
           "</filename>\n      <downloadurl>" + EscapeHtml(base_url) + "brand/" + EscapeHtml(file) +
           "</downloadurl>\n    </config-file>\n";
  }
  return xml;
}

}  // namespace

UpdateAnnouncement UpdateState::Current() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return current_;
}

void UpdateState::Offer(std::string version, std::string hotfix) {
  std::lock_guard<std::mutex> lock(mutex_);
  current_.version = std::move(version);
  current_.hotfix = std::move(hotfix);
}

void UpdateState::Announce(std::string lastupdated, std::vector<std::string> files) {
  std::lock_guard<std::mutex> lock(mutex_);
  current_.lastupdated = std::move(lastupdated);
  current_.files = std::move(files);
}

void UpdateState::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  current_ = initial_;
}

std::string UpdateDocument(const UpdateAnnouncement& announcement, std::string_view last_applied,
                           std::string_view base_url) {
  std::string base = EscapeHtml(base_url);
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<toolbarupdate>\n  <update version=\"" +
      EscapeHtml(announcement.version) + "\" installurl=\"" + base +
      "update/install?version=" + EscapeHtml(announcement.version) + "\" moreinfourl=\"" + base +
      "update/moreinfo?version=" + EscapeHtml(announcement.version) + "\" hotfix=\"" +
      EscapeHtml(announcement.hotfix) + "\"/>\n";
  xml += "  <toolbar-config-update lastupdated=\"" + EscapeHtml(announcement.lastupdated) + "\">\n";
  if (!AlreadyApplied(announcement, last_applied)) xml += ConfigFiles(announcement, base_url);
  return xml + "  </toolbar-config-update>\n</toolbarupdate>\n";
}

}  // namespace demo_service
