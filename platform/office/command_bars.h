#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

namespace platform::office {

class Application;
class CommandBar;
class CommandBarButton;
class CommandBarControl;
class CommandBarControls;

// Command bars: the host's menus and context menus, each a named bar holding a row of controls
// that add-ins may extend.
//
// Threads: the host's GUI thread only. Errors come back as result codes: E_POINTER for a null
// out parameter, E_INVALIDARG for a bar name the host does not have or an index out of range,
// kControlDeleted for any call on a control that was deleted, kNoConnection for an Unadvise
// with an unknown cookie. Out parameters are empty on failure. Nothing is thrown.

// A control that is no longer on its bar.
inline constexpr com::HRESULT kControlDeleted = static_cast<com::HRESULT>(0x800A01A8);
// Unadvise with a cookie that names no connection.
inline constexpr com::HRESULT kNoConnection = static_cast<com::HRESULT>(0x80040200);

enum class ControlType { kButton };

// Whether a control added or deleted by an add-in belongs to this session only (temporary) or
// to what the host saves. The hosts of this platform save no bars: both kinds last until the
// host ends.
enum class ControlPersistence { kTemporary, kSaved };

// The application's bars by name.
class CommandBars : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("D0A95157-AC8D-4503-9FEF-079334B7B2F3");

  // The bar called `name`, compared without regard to ASCII case.
  virtual com::HRESULT GetBar(std::string_view name, com::ComPtr<CommandBar>* bar) = 0;
};

class CommandBar : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("1C6F59AE-80FC-4EE5-B19D-238C7B0E6550");

  virtual com::HRESULT GetName(std::string* name) = 0;
  virtual com::HRESULT GetControls(com::ComPtr<CommandBarControls>* controls) = 0;
};

// The controls of one bar, in the order the bar shows them.
class CommandBarControls : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("219F7062-E711-4158-8105-54FE587158C1");

  virtual com::HRESULT GetCount(std::int32_t* count) = 0;
  // `index` counts from 0.
  virtual com::HRESULT GetItem(std::int32_t index, com::ComPtr<CommandBarControl>* control) = 0;
  // The first control whose caption equals `caption` exactly; S_FALSE and an empty pointer when
  // there is none.
  virtual com::HRESULT FindByCaption(std::string_view caption,
                                     com::ComPtr<CommandBarControl>* control) = 0;
  // Appends a new button at the end: empty caption and tag, enabled, visible.
  virtual com::HRESULT AddButton(ControlPersistence persistence,
                                 com::ComPtr<CommandBarButton>* button) = 0;
};

// One control of a bar. Its caption is shown with "&" marking the mnemonic ("&&" for a literal
// ampersand); its tag is the add-in's own name for it, never shown.
class CommandBarControl : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("0109BB15-7BB9-41B4-B4C7-A8CD106AE963");

  virtual com::HRESULT GetType(ControlType* type) = 0;
  virtual com::HRESULT GetCaption(std::string* caption) = 0;
  virtual com::HRESULT SetCaption(std::string_view caption) = 0;
  virtual com::HRESULT GetTag(std::string* tag) = 0;
  virtual com::HRESULT SetTag(std::string_view tag) = 0;
  virtual com::HRESULT GetEnabled(bool* enabled) = 0;
  virtual com::HRESULT SetEnabled(bool enabled) = 0;
  virtual com::HRESULT GetVisible(bool* visible) = 0;
  virtual com::HRESULT SetVisible(bool visible) = 0;
  // The application the control belongs to; E_FAIL once the host has ended.
  virtual com::HRESULT GetApplication(com::ComPtr<Application>* application) = 0;
  // Takes the control off its bar. The object stays valid for its holders; every later call
  // answers kControlDeleted, and its event connections are dropped.
  virtual com::HRESULT Delete(ControlPersistence persistence) = 0;
};

class CommandBarButtonEvents;

// A button. Clicking it raises Click on every sink connected to any button of the application
// that carries the same tag at that moment (a button with an empty tag only on its own sinks),
// so that one connection serves the copies of a command that an add-in puts on several bars.
class CommandBarButton : public CommandBarControl {
 public:
  using Parent = CommandBarControl;
  static constexpr com::Guid kIid = com::MakeGuid("E5E7369D-C440-4EE4-A53D-F0B1F7989646");

  // Connects `sink`; the button holds a reference to it until Unadvise with the cookie (never 0),
  // until the button is deleted, or until the host ends.
  virtual com::HRESULT Advise(CommandBarButtonEvents* sink, std::uint32_t* cookie) = 0;
  virtual com::HRESULT Unadvise(std::uint32_t cookie) = 0;
};

// The events of a button. Called on the GUI thread from the host's event loop; a sink may call
// back into the host.
class CommandBarButtonEvents : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("1783182B-E52E-4519-BA58-E2DFDF57F339");

  // `button` is the button that was clicked (perhaps not the one the sink is connected to).
  // *cancel_default starts false; a sink that sets it stops the host's own action for the
  // control, if it has one, and is passed on to later sinks.
  virtual void Click(CommandBarButton* button, bool* cancel_default) = 0;
};

}  // namespace platform::office
