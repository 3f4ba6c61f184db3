/*
 * Shows the ticker options as radio groups and a number field and stores them on apply. A Group
 * links consecutive control ids to option values: Select uses it to check the button for a stored
 * value, and Chosen uses it to turn the checked button back into one. Apply reads and checks the
 * controls before a single Update, so a refused page changes no option.
 */
#include "feeds/settings_pages/ticker_settings_page.h"

#include <array>
#include <cstdint>

#include "config/options.h"
#include "feeds/settings_pages/feed_page_texts.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/page_controls.h"
#include "support/unsigned_text.h"

namespace ui = platform::ui;
namespace page = ticker_page;

namespace {

// The largest signed 32-bit value; Apply refuses more, although the field is parsed as unsigned.
constexpr std::uint32_t kLongestInterval = 2147483647;

// A radio group: its first control id and the option value of each index.
struct Group {
  // Index i stands for control first + i, so the ids of a group must follow one another without
  // gaps.
  int first = 0;
  std::array<std::uint32_t, 3> values{};
  // Counts the values in use. A group of two leaves the third at 0, which must not be taken for a
  // choice.
  int size = 0;
};

constexpr Group kDisplay{page::kInTicker, {0, 1}, 2};      // TickerAsButtonOnly
// The values run down while the ids run up: the first button stores 3 and the third stores 1.
constexpr Group kSize{page::kSizeLarge, {3, 2, 1}, 3};     // TickerSize
constexpr Group kSpeed{page::kSpeedFast, {3, 2, 1}, 3};    // TickerSpeed
constexpr Group kDirection{page::kHorizontal, {1, 2}, 2};  // TickerScrollDirection
constexpr Group kCycle{page::kSingleFeed, {0, 1}, 2};      // CycleFeeds
constexpr Group kOpen{page::kOpenInNewWindow, {1, 0}, 2};  // TickerOpenInNewWindow

ui::RadioButton* Radio(ui::WindowHandle page, int id) {
  return ui::PageControl<ui::RadioButton>(page, id);
}

// Checks the button whose value is `value`; none when no index has it.
void Select(ui::WindowHandle page, const Group& group, std::uint32_t value) {
  for (int index = 0; index < group.size; ++index) {
    if (auto* radio = Radio(page, group.first + index)) {
      // Buttons that do not match are cleared as well. A stored size of 7 would leave the whole
      // group unchecked, and Apply would then refuse the page until a size is chosen.
      radio->SetChecked(group.values[static_cast<std::size_t>(index)] == value);
    }
  }
}

// The value of the checked button, or nullopt when none is.
std::optional<std::uint32_t> Chosen(ui::WindowHandle page, const Group& group) {
  for (int index = 0; index < group.size; ++index) {
    const auto* radio = Radio(page, group.first + index);
    // A missing control is passed over, and the first checked button decides.
    if (radio != nullptr && radio->IsChecked())
      return group.values[static_cast<std::size_t>(index)];
  }
  return std::nullopt;
}

}  // namespace

ui::DialogTemplate CTickerSettingsPage::Template() {
  return ui::ParseDialogTemplate(TickerSettingsDialogText()).value_or(ui::DialogTemplate{});
}

std::optional<ui::MessageResult> CTickerSettingsPage::HandleMessage(ui::Window& window,
                                                                    const ui::Message& message) {
  switch (message.id) {
    case ui::msg::kInitDialog:
      if (auto* dialog = dynamic_cast<ui::Dialog*>(&window)) OnInit(*dialog);
      return std::nullopt;
    case ui::msg::kCommand:
      if (ui::CommandCode(message.wparam) == ui::command_code::kClicked) {
        const int id = ui::CommandId(message.wparam);
        if (id == page::kInTicker || id == page::kAsButton) {
          // The clicked id already tells which display now holds, so the buttons need not be
          // asked.
          EnableTickerControls(id == page::kInTicker);
        }
      }
      return std::nullopt;
    case ui::msg::kNotify:
      if (ui::NotifyOf(message).code != ui::notify_code::kPageApply) return std::nullopt;
      return Apply();
    default:
      return std::nullopt;
  }
}

void CTickerSettingsPage::OnInit(ui::Dialog& dialog) {
  // Set first, because Select and EnableTickerControls find their controls through it.
  page_ = dialog.handle();
  const Options options = options_.Snapshot();
  Select(page_, kDisplay, options.TickerAsButtonOnly ? 1 : 0);
  Select(page_, kSize, options.TickerSize);
  Select(page_, kSpeed, options.TickerSpeed);
  Select(page_, kDirection, options.TickerScrollDirection);
  Select(page_, kCycle, options.CycleFeeds ? 1 : 0);
  Select(page_, kOpen, options.TickerOpenInNewWindow ? 1 : 0);
  if (auto* interval = dialog.Control<ui::Edit>(page::kInterval)) {
    interval->SetText(std::to_string(options.CycleFeedInterval));
  }
  // Disabled controls keep the values filled in above, and Apply reads them all the same.
  EnableTickerControls(!options.TickerAsButtonOnly);
}

// The ticker's own controls mean nothing while the ticker is a plain button.
void CTickerSettingsPage::EnableTickerControls(bool enable) {
  auto* dialog = ui::FindWindowAs<ui::Dialog>(page_);
  if (dialog == nullptr) return;
  // kDisplay is left out, since disabling it would bar the way back to the ticker. kOpen is left
  // out too and stays usable in both displays.
  for (const Group& group : {kSize, kSpeed, kDirection, kCycle}) {
    for (int index = 0; index < group.size; ++index) {
      if (auto* radio = dialog->Control<ui::Window>(group.first + index)) {
        enable ? radio->Enable() : radio->Disable();
      }
    }
  }
  for (int id : {page::kInterval, page::kMinutesLabel}) {
    if (auto* control = dialog->Control<ui::Window>(id))
      enable ? control->Enable() : control->Disable();
  }
}

ui::MessageResult CTickerSettingsPage::Apply() {
  const auto display = Chosen(page_, kDisplay);
  const auto size = Chosen(page_, kSize);
  const auto speed = Chosen(page_, kSpeed);
  const auto direction = Chosen(page_, kDirection);
  const auto cycle = Chosen(page_, kCycle);
  const auto open = Chosen(page_, kOpen);
  auto* dialog = ui::FindWindowAs<ui::Dialog>(page_);
  auto* field = dialog == nullptr ? nullptr : dialog->Control<ui::Edit>(page::kInterval);
  // A missing field and a text that ParseUnsigned refuses both end as nullopt and are turned down
  // below.
  const std::optional<std::uint32_t> interval =
      field == nullptr ? std::nullopt : support::ParseUnsigned(field->Text());
  // 0 is refused and 1 is the least that passes. This holds for the plain button display too,
  // where the field is disabled.
  if (!interval || *interval < 1 || *interval > kLongestInterval) {
    ui::Beep();
    if (field != nullptr) field->SetFocus();
    return ui::kPageInvalid;
  }
  // Guards the dereferences in the update: a group without a checked button has no value to store.
  if (!display || !size || !speed || !direction || !cycle || !open) return ui::kPageInvalid;
  options_.Update([&](Options& values) {
    values.TickerAsButtonOnly = *display == 1;
    values.TickerSize = *size;
    values.TickerSpeed = *speed;
    values.TickerScrollDirection = *direction;
    values.CycleFeeds = *cycle == 1;
    values.CycleFeedInterval = *interval;
    values.TickerOpenInNewWindow = *open == 1;
  });
  return ui::kPageValid;
}
