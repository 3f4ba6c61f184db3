#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/object.h"
#include "platform/office/command_bars.h"

namespace platform::office {

namespace command_bar_detail {
struct HostLink;
class Bar;
}  // namespace command_bar_detail

// The command bars of a host: one implementation of the objects of command_bars.h that every
// host of the platform (the fake and the real word processor) builds its bars on. The host
// names its bars, shows a bar by reading it through the contract (GetControls, GetItem, the
// getters) whenever it draws it, and raises a click through Click.
//
// Ownership: the host holds the collection through a ComPtr; add-ins may hold its objects
// longer, so dropping the host's reference does not end them. The host calls Shutdown when it
// ends: it drops every event connection and makes GetApplication fail, which breaks every
// reference cycle between the host and its add-ins.
// Threads: the host's GUI thread only.
class CommandBarCollection : public com::Object<CommandBars> {
 public:
  // `application` is what the controls answer for GetApplication; not owned, it must stay valid
  // until Shutdown.
  static com::ComPtr<CommandBarCollection> Create(Application* application);
  ~CommandBarCollection() override;

  // Adds an empty bar at the end; a name the collection already has (without regard to case)
  // answers the bar that exists.
  com::ComPtr<CommandBar> AddBar(std::string_view name);
  // The names of the bars, in the order they were added.
  std::vector<std::string> BarNames() const;

  // Raises Click for `button` (see CommandBarButton) unless it is deleted, disabled or hidden.
  // True when the click was delivered (to however many sinks, perhaps none).
  bool Click(CommandBarButton* button);

  // The host is ending: every button's connections are released and GetApplication answers
  // E_FAIL from now on. Controls stay readable. Idempotent.
  void Shutdown();

  com::HRESULT GetBar(std::string_view name, com::ComPtr<CommandBar>* bar) override;

 private:
  explicit CommandBarCollection(Application* application);

  std::shared_ptr<command_bar_detail::HostLink> link_;
  std::vector<com::ComPtr<command_bar_detail::Bar>> bars_;
};

}  // namespace platform::office
