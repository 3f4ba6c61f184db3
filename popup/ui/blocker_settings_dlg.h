#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/property_sheet.h"
#include "popup/ui/popup_blocker_toolbar.h"

// Control ids of the popup blocker page.
namespace blocker_page {
inline constexpr int kPlaySound = 239;
inline constexpr int kSoundList = 240;
inline constexpr int kTestSound = 241;
inline constexpr int kFlashCursor = 242;
inline constexpr int kSeparator = 243;
inline constexpr int kAllowedSites = 244;
inline constexpr int kRecentSites = 245;
inline constexpr int kSiteEdit = 220;
inline constexpr int kAddSite = 247;
inline constexpr int kAllowPopups = 248;
inline constexpr int kClearRecent = 249;
inline constexpr int kBlockSelected = 250;
inline constexpr int kAllowSecure = 251;
}  // namespace blocker_page

// The "Popup Blocker" page of the settings sheet: the alert switches, the sound, the allowed sites
// and the recently blocked ones. Nothing is stored before the sheet's apply; then the switches
// and the sound go into the options (which the sheet saves and announces when it closes with
// changes), and the lists, the history and the custom sounds into the registry. One object per
// sheet run; it must outlive the run. GUI thread.
class CBlockerSettingsDlg : public platform::ui::WindowHandler {
 public:
  struct Sources {
    std::string sound_folder;         // the user data folder, ending with "/"
    std::string brand_default_sound;  // full path of blockedpopupdefaultsound, or empty
    SoundPlayer play_sound;           // "Test Sound"
    // The process's: the user data folder, the brand's sound, platform::ui::PlaySoundFile.
    static Sources ForProcess();
  };

  // `lists` are on DefaultPopupListKeys(): the page writes the history it shows to that key.
  // Both references must outlive the object.
  CBlockerSettingsDlg(UserOptions& options, PopupLists& lists, Sources sources);
  ~CBlockerSettingsDlg() override;
  CBlockerSettingsDlg(const CBlockerSettingsDlg&) = delete;
  CBlockerSettingsDlg& operator=(const CBlockerSettingsDlg&) = delete;

  static platform::ui::DialogTemplate Template();
  // This page for a sheet.
  platform::ui::PropertySheet::Page Page() { return {Template(), this}; }

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

  const std::vector<std::string>& custom_sounds() const { return custom_sounds_; }
  bool hint_showing() const { return hint_showing_; }

 private:
  void OnInit(platform::ui::Dialog& page);
  void FillSoundList();
  std::optional<std::string> ItemPath(int index) const;
  int BrowseItemIndex() const;
  void OnSoundChosen();
  void BrowseForSound(const std::optional<std::string>& previous);
  void TestSound();
  void AddSite();
  void AllowRecentSite();
  void ShowHint();
  void HideHint();
  void Apply();
  void Changed();
  std::optional<platform::ui::MessageResult> OnCommand(int id, int code);

  UserOptions& options_;
  PopupLists& lists_;
  Sources sources_;
  platform::ui::WindowHandle page_ = platform::ui::WindowHandle::kNone;
  platform::ui::PropertySheet* sheet_ = nullptr;  // the running sheet, once it has said so
  std::vector<std::string> builtin_sounds_;
  std::vector<std::string> custom_sounds_;
  int accepted_selection_ = 0;
  std::string hint_;
  bool hint_showing_ = false;
  class EditKeys;
  std::unique_ptr<EditKeys> edit_keys_;
};
