/*
 * Implements the bars, their control lists and their buttons, and delivers clicks to connected
 * sinks. The collection holds the bars, each bar holds one Controls, and that holds the buttons in
 * display order; a button points back to its Controls until it is deleted. The collection, the
 * Controls and the buttons share one HostLink, so clearing it in Shutdown also reaches buttons
 * that add-ins hold. A click goes from a search of the bars to a list of sinks gathered by tag,
 * which are then called in order.
 */
#include "platform/office/command_bar_collection.h"

#include <utility>

#include "platform/base/text.h"
#include "platform/office/application.h"

namespace platform::office {
namespace command_bar_detail {

using com::ComPtr;
using com::E_FAIL;
using com::E_INVALIDARG;
using com::E_POINTER;
using com::HRESULT;
using com::S_FALSE;
using com::S_OK;

// What the controls know of their host; cleared at shutdown.
struct HostLink {
  // Not owned. Null means that the host has ended: GetApplication and Advise then answer E_FAIL,
  // and Click answers false.
  Application* application = nullptr;
};

class Controls;

// A button is live while owner_ is set and deleted once it is null; there is no way back. The
// contract's methods check this state, so a holder can go on calling a deleted button and gets
// kControlDeleted.
class Button : public com::Object<CommandBarButton> {
 public:
  Button(std::shared_ptr<HostLink> link, Controls* owner) : link_(std::move(link)), owner_(owner) {}

  HRESULT GetType(ControlType* type) override {
    if (!type) return E_POINTER;
    *type = ControlType::kButton;
    return Alive();
  }
  HRESULT GetCaption(std::string* caption) override { return Get(caption_, caption); }
  HRESULT SetCaption(std::string_view caption) override { return Set(caption_, caption); }
  HRESULT GetTag(std::string* tag) override { return Get(tag_, tag); }
  HRESULT SetTag(std::string_view tag) override { return Set(tag_, tag); }
  HRESULT GetEnabled(bool* enabled) override { return Get(enabled_, enabled); }
  HRESULT SetEnabled(bool enabled) override { return Set(enabled_, enabled); }
  HRESULT GetVisible(bool* visible) override { return Get(visible_, visible); }
  HRESULT SetVisible(bool visible) override { return Set(visible_, visible); }
  HRESULT GetApplication(ComPtr<Application>* application) override;
  HRESULT Delete(ControlPersistence persistence) override;
  HRESULT Advise(CommandBarButtonEvents* sink, std::uint32_t* cookie) override;
  HRESULT Unadvise(std::uint32_t cookie) override;

  bool deleted() const { return owner_ == nullptr; }
  bool clickable() const { return !deleted() && enabled_ && visible_; }
  const std::string& tag() const { return tag_; }
  // Copies the references, so the sinks in the caller's list survive an Unadvise or Delete made
  // while they are being called.
  void AppendSinks(std::vector<ComPtr<CommandBarButtonEvents>>* sinks) const {
    for (const auto& connection : sinks_) sinks->push_back(connection.sink);
  }
  // Off the bar: from a Delete, or because the host ended.
  void Detach() {
    owner_ = nullptr;
    sinks_.clear();
  }
  void DropSinks() { sinks_.clear(); }

 private:
  struct Connection {
    std::uint32_t cookie;
    ComPtr<CommandBarButtonEvents> sink;
  };

  HRESULT Alive() const { return deleted() ? kControlDeleted : S_OK; }
  // Shared body of the getters. The null check comes first, so a null out parameter answers
  // E_POINTER even on a deleted button; on a deleted button *out is left untouched.
  template <class T, class U>
  HRESULT Get(const T& field, U* out) const {
    if (!out) return E_POINTER;
    if (deleted()) return kControlDeleted;
    *out = field;
    return S_OK;
  }
  template <class T, class U>
  HRESULT Set(T& field, const U& value) {
    if (deleted()) return kControlDeleted;
    // The explicit T(...) is needed for the text fields: a string_view does not convert to
    // std::string implicitly.
    field = T(value);
    return S_OK;
  }

  std::shared_ptr<HostLink> link_;
  Controls* owner_ = nullptr;  // null once deleted
  std::string caption_;
  std::string tag_;
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<Connection> sinks_;
  // Counts per button and starts at 1, because 0 is what Advise reports on failure. Two buttons
  // can hand out the same cookie, so a cookie has meaning only on the button that issued it.
  std::uint32_t next_cookie_ = 1;
};

class Controls : public com::Object<CommandBarControls> {
 public:
  explicit Controls(std::shared_ptr<HostLink> link) : link_(std::move(link)) {}

  HRESULT GetCount(std::int32_t* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<std::int32_t>(buttons_.size());
    return S_OK;
  }
  HRESULT GetItem(std::int32_t index, ComPtr<CommandBarControl>* control) override {
    if (!control) return E_POINTER;
    *control = nullptr;
    // The sign is tested before the cast to an unsigned type. With one button, index 0 passes and
    // index 1 is rejected.
    if (index < 0 || static_cast<std::size_t>(index) >= buttons_.size()) return E_INVALIDARG;
    *control = buttons_[index].As<CommandBarControl>();
    return S_OK;
  }
  HRESULT FindByCaption(std::string_view caption, ComPtr<CommandBarControl>* control) override {
    if (!control) return E_POINTER;
    *control = nullptr;
    for (const auto& button : buttons_) {
      std::string text;
      if (com::Succeeded(button->GetCaption(&text)) && text == caption) {
        *control = button.As<CommandBarControl>();
        return S_OK;
      }
    }
    // S_FALSE counts as success for com::Succeeded, so a caller must test for S_OK or look at the
    // pointer to know whether a control was found.
    return S_FALSE;
  }
  HRESULT AddButton(ControlPersistence, ComPtr<CommandBarButton>* button) override {
    if (!button) return E_POINTER;
    // The new button gets this list as its owner, which is what Button::Delete later calls Remove
    // on. The persistence argument has no effect.
    auto added = com::MakeObject<Button>(link_, this);
    buttons_.push_back(added);
    *button = ComPtr<CommandBarButton>(added.get());
    return S_OK;
  }

  // Matches by object identity, since captions and tags may repeat. Erasing releases the bar's
  // reference; Button::Delete holds its own across this call.
  void Remove(Button* button) {
    std::erase_if(buttons_, [button](const ComPtr<Button>& held) { return held.get() == button; });
  }
  const std::vector<ComPtr<Button>>& buttons() const { return buttons_; }

 private:
  std::shared_ptr<HostLink> link_;
  std::vector<ComPtr<Button>> buttons_;
};

HRESULT Button::GetApplication(ComPtr<Application>* application) {
  if (!application) return E_POINTER;
  *application = nullptr;
  // Checked before the link, so a deleted button answers kControlDeleted even after the host has
  // ended.
  if (deleted()) return kControlDeleted;
  if (!link_->application) return E_FAIL;
  *application = ComPtr<Application>(link_->application);
  return S_OK;
}

HRESULT Button::Delete(ControlPersistence) {
  if (deleted()) return kControlDeleted;
  // The bar's reference may be the last one: keep this object alive until the call returns.
  ComPtr<Button> self(this);
  // Copied because Detach sets owner_ to null and Remove still has to be called on it.
  Controls* owner = owner_;
  Detach();
  owner->Remove(this);
  return S_OK;
}

HRESULT Button::Advise(CommandBarButtonEvents* sink, std::uint32_t* cookie) {
  if (!sink || !cookie) return E_POINTER;
  *cookie = 0;
  if (deleted()) return kControlDeleted;
  // Shutdown has already dropped the connections by then; a sink accepted now would be held after
  // the host let go of the others.
  if (!link_->application) return E_FAIL;
  *cookie = next_cookie_++;
  sinks_.push_back({*cookie, ComPtr<CommandBarButtonEvents>(sink)});
  return S_OK;
}

HRESULT Button::Unadvise(std::uint32_t cookie) {
  if (deleted()) return kControlDeleted;
  const auto erased =
      std::erase_if(sinks_, [cookie](const Connection& c) { return c.cookie == cookie; });
  return erased ? S_OK : kNoConnection;
}

class Bar : public com::Object<CommandBar> {
 public:
  Bar(std::string name, std::shared_ptr<HostLink> link)
      : name_(std::move(name)), controls_(com::MakeObject<Controls>(std::move(link))) {}

  HRESULT GetName(std::string* name) override {
    if (!name) return E_POINTER;
    *name = name_;
    return S_OK;
  }
  HRESULT GetControls(ComPtr<CommandBarControls>* controls) override {
    if (!controls) return E_POINTER;
    *controls = ComPtr<CommandBarControls>(controls_.get());
    return S_OK;
  }

  const std::string& name() const { return name_; }
  const Controls& controls() const { return *controls_; }

 private:
  std::string name_;
  ComPtr<Controls> controls_;
};

}  // namespace command_bar_detail

using command_bar_detail::Bar;
using command_bar_detail::Button;

com::ComPtr<CommandBarCollection> CommandBarCollection::Create(Application* application) {
  return com::ComPtr<CommandBarCollection>(new CommandBarCollection(application));
}

CommandBarCollection::CommandBarCollection(Application* application)
    : link_(std::make_shared<command_bar_detail::HostLink>()) {
  link_->application = application;
}

CommandBarCollection::~CommandBarCollection() {
  // Add-ins may still hold buttons. They keep the HostLink alive through their shared pointer, so
  // it must be cleared here for them to see that the application is gone.
  Shutdown();
}

com::ComPtr<CommandBar> CommandBarCollection::AddBar(std::string_view name) {
  for (const auto& bar : bars_) {
    if (platform::EqualsIgnoreCase(bar->name(), name)) return com::ComPtr<CommandBar>(bar.get());
  }
  bars_.push_back(com::MakeObject<Bar>(std::string(name), link_));
  return com::ComPtr<CommandBar>(bars_.back().get());
}

std::vector<std::string> CommandBarCollection::BarNames() const {
  std::vector<std::string> names;
  for (const auto& bar : bars_) names.push_back(bar->name());
  return names;
}

bool CommandBarCollection::Click(CommandBarButton* button) {
  com::ComPtr<Button> clicked;
  for (const auto& bar : bars_) {
    for (const auto& held : bar->controls().buttons()) {
      // The argument is only compared, never dereferenced. A null pointer, a deleted button or one
      // from another collection matches nothing, and the click is refused below. Holding the match
      // in `clicked` keeps the button alive if a sink deletes it.
      if (static_cast<CommandBarButton*>(held.get()) == button) clicked = held;
    }
  }
  if (!clicked || !clicked->clickable() || !link_->application) return false;
  // Gathered first: a sink may delete buttons or disconnect while the click is delivered.
  std::vector<com::ComPtr<CommandBarButtonEvents>> sinks;
  if (clicked->tag().empty()) {
    clicked->AppendSinks(&sinks);
  } else {
    for (const auto& bar : bars_) {
      for (const auto& held : bar->controls().buttons()) {
        // Only the clicked button has to be enabled and visible; a hidden or disabled button with
        // the same tag still contributes its sinks. The order follows the bars and their buttons,
        // not the clicked button: with sink A on the first bar and B on the second, a click on
        // either gives A, B.
        if (held->tag() == clicked->tag()) held->AppendSinks(&sinks);
      }
    }
  }
  bool cancel_default = false;
  // The sinks share one flag, so a later sink sees what an earlier one set. The return value does
  // not depend on it.
  for (const auto& sink : sinks) sink->Click(clicked.get(), &cancel_default);
  return true;
}

void CommandBarCollection::Shutdown() {
  // Only the link and the sinks are cleared. The buttons keep their owner, so their getters,
  // setters and Delete go on working.
  link_->application = nullptr;
  for (const auto& bar : bars_) {
    for (const auto& held : bar->controls().buttons()) held->DropSinks();
  }
}

com::HRESULT CommandBarCollection::GetBar(std::string_view name, com::ComPtr<CommandBar>* bar) {
  if (!bar) return com::E_POINTER;
  *bar = nullptr;
  for (const auto& held : bars_) {
    if (platform::EqualsIgnoreCase(held->name(), name)) {
      *bar = com::ComPtr<CommandBar>(held.get());
      return com::S_OK;
    }
  }
  return com::E_INVALIDARG;
}

}  // namespace platform::office
