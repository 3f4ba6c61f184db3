/*
 * Keeps the current update offer and renders it as an XML document with a matching installer.
 * UpdateState guards one announcement with a mutex: Offer and Announce replace separate parts,
 * Reset restores the starting value, and Current returns a copy, so rendering needs no lock. The
 * digest in the document fits the installer only when both are made from the same version.
 */
#include "apps/demo_service/update_state.h"

#include <openssl/evp.h>

#include <cctype>
#include <charconv>

#include "apps/demo_service/query_text.h"

namespace demo_service {
namespace {

// A stamp that is missing or not a number counts as older than any announcement.
long long StampValue(std::string_view text) {
  long long value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end check turns "12x" into
  // -1. A number too large for long long sets an error and gives -1 too.
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

// Stamps compare as numbers, since "99" would sort above "100" as text. With 200 announced, a
// reported 200 counts as applied and 199 does not. An announced stamp that is no number never
// counts as applied, so its files are listed.
bool AlreadyApplied(const UpdateAnnouncement& announcement, std::string_view last_applied) {
  long long announced = StampValue(announcement.lastupdated);
  return announced >= 0 && StampValue(last_applied) >= announced;
}

std::string ConfigFiles(const UpdateAnnouncement& announcement, std::string_view base_url) {
  std::string xml;
  for (const std::string& file : announcement.files) {
    // "brand/" is appended directly, so `base_url` must end with a slash.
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
  // One lock covers both fields, so no reader sees a new version with the old hotfix value.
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
  // Copies rather than moves, so later resets find the starting value intact.
  current_ = initial_;
}

std::string UpdateDocument(const UpdateAnnouncement& announcement, std::string_view last_applied,
                           std::string_view base_url) {
  std::string base = EscapeHtml(base_url);
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<toolbarupdate>\n  <update version=\"" +
      EscapeHtml(announcement.version) + "\" installurl=\"" + base +
      "update/installer?version=" + EscapeHtml(announcement.version) + "\" moreinfourl=\"" + base +
      "update/moreinfo?version=" + EscapeHtml(announcement.version) + "\" hotfix=\"" +
      EscapeHtml(announcement.hotfix) + "\" installsha256=\"" +
      Sha256Hex(InstallerProgram(announcement)) + "\"/>\n";
  xml += "  <toolbar-config-update lastupdated=\"" + EscapeHtml(announcement.lastupdated) + "\">\n";
  // The stamp above is written even when the files are left out. ConfigFiles gets the raw
  // `base_url` because it escapes it itself; passing `base` would escape it twice.
  if (!AlreadyApplied(announcement, last_applied)) xml += ConfigFiles(announcement, base_url);
  return xml + "  </toolbar-config-update>\n</toolbarupdate>\n";
}

std::string InstallerProgram(const UpdateAnnouncement& announcement) {
  // Only digits, letters, dots, dashes and underscores of the version reach the program, so that
  // it stays one quoted word whatever the command line offered.
  std::string version;
  // Other characters are dropped, not replaced: "2.1 (beta)" becomes "2.1beta".
  for (char c : announcement.version) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') {
      version += c;
    }
  }
  return "#!/bin/sh\n# Demo installer of the Trevant toolbar.\nprintf '%s\\n' 'Trevant toolbar " +
         version + ": the demo installer ran and changed nothing.'\n";
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  // A failed digest gives an empty string, not a partial one.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned i = 0; i < size; ++i) {
    // The high half of the byte comes first, so 0xAF is written "af".
    text += kDigits[digest[i] >> 4];
    text += kDigits[digest[i] & 0xf];
  }
  return text;
}

}  // namespace demo_service
