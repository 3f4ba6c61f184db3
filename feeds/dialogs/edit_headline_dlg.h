#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "feeds/dialogs/feed_dialog.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

// The feed editor: name, address and refresh minutes. OK (1) checks the fields: a name over 100
// characters, an address over 2084 or minutes that are not a number from 1 to 9999 beep and
// keep the dialog open with the focus on that field; a name of only spaces shows message 109;
// an address other than the one the editor started with must start with http:// or https://,
// else message 177 (a local file path is refused as the add-content dialog refuses it), and
// must load as a feed, else message 114.
// Cancel (2) changes nothing. Threads: the GUI thread (the address check fetches in it).
class CEditHeadlineDlg : public platform::ui::WindowHandler {
 public:
  static constexpr int kNameField = 206;
  static constexpr int kAddressField = 205;
  static constexpr int kMinutesField = 246;
  static constexpr std::size_t kMaxNameLength = 100;
  static constexpr std::size_t kMaxAddressLength = 2084;

  // Whether an address loads and parses as a feed. The default fetches it (ParseFeedFile).
  using AddressCheck = std::function<bool(const std::string& address)>;

  CEditHeadlineDlg(std::string name, std::string address, std::uint32_t minutes,
                   AddressCheck check = {}, BeepFunction beep = {});

  // On 1, name() (trimmed), address() and minutes() hold what was accepted.
  int Run(platform::ui::Window* owner);

  const std::string& name() const { return name_; }
  const std::string& address() const { return address_; }
  std::uint32_t minutes() const { return minutes_; }

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  bool Accept(platform::ui::Dialog& dialog);

  std::string name_;
  std::string address_;
  std::uint32_t minutes_ = 0;
  std::string original_address_;
  AddressCheck check_;
  BeepFunction beep_;
};
