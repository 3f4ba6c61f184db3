#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace demo_service {

// What the update document announces; switched by the admin routes while requests come in.
struct UpdateAnnouncement {
  std::string version;  // empty: no newer toolbar
  // Written as given, so that a toolbar can be shown "TRUE" as well as "true".
  std::string hotfix = "false";
  // Brand data files announced as changed, and the stamp of that batch; no files when empty.
  std::string lastupdated;
  std::vector<std::string> files;
};

// Threads: any thread may call at any time.
class UpdateState {
 public:
  explicit UpdateState(UpdateAnnouncement initial) : initial_(initial), current_(initial) {}

  UpdateAnnouncement Current() const;
  void Offer(std::string version, std::string hotfix);
  void Announce(std::string lastupdated, std::vector<std::string> files);
  void Reset();

 private:
  mutable std::mutex mutex_;
  const UpdateAnnouncement initial_;
  UpdateAnnouncement current_;
};

// The update document for a check that reports `last_applied` (its %LASTUPDATE%): the offer, and
// the announced files unless the toolbar already has that batch (its stamp is not lower). Every
// address in it is below `base_url`. The offer's installurl names the installer program below and
// its attribute installsha256 carries that program's SHA-256 digest, without which the toolbar
// runs no installer.
std::string UpdateDocument(const UpdateAnnouncement& announcement, std::string_view last_applied,
                           std::string_view base_url);

// The installer of the offered version (served at /update/installer): a small shell program that
// only says what it would install, so that the demo shows a verified installer start.
std::string InstallerProgram(const UpdateAnnouncement& announcement);

// The SHA-256 digest of `bytes` in 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace demo_service
