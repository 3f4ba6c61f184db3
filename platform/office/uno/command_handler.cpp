/*
 * Connects LibreOffice's dispatch calls to OfficeHost. The frame given to initialize is remembered
 * weakly, queries and status requests ask the host for the command's state, and dispatch passes
 * the address and the frame on to be run. No command state is kept here, so each answer reflects
 * the bars at the time of the call.
 */
#include "platform/office/uno/command_handler.h"

#include <com/sun/star/frame/FeatureStateEvent.hpp>
#include <com/sun/star/frame/XStatusListener.hpp>
#include <cppuhelper/supportsservice.hxx>

#include "platform/office/uno/office_host.h"

namespace platform::office::uno {

using css::uno::Reference;
using css::uno::Sequence;

namespace {

std::string Utf8(const rtl::OUString& text) {
  const rtl::OString utf8 = OUStringToOString(text, RTL_TEXTENCODING_UTF8);
  // The length is passed along so that text with an embedded NUL is not cut short.
  return std::string(utf8.getStr(), utf8.getLength());
}

}  // namespace

void SAL_CALL CommandHandler::initialize(const Sequence<css::uno::Any>& arguments) {
  Reference<css::frame::XFrame> frame;
  // If the first argument is not a frame, the extraction fails and frame_ keeps its previous
  // value.
  if (arguments.hasElements() && (arguments[0] >>= frame)) frame_ = frame;
}

Reference<css::frame::XDispatch> SAL_CALL
CommandHandler::queryDispatch(const css::util::URL& address, const rtl::OUString&, sal_Int32) {
  // This tests whether a state exists, not its value: a disabled button yields an optional holding
  // false and still gets a dispatch.
  if (!OfficeHost::Instance().CommandState(Utf8(address.Complete))) return {};
  return this;
}

Sequence<Reference<css::frame::XDispatch>> SAL_CALL
CommandHandler::queryDispatches(const Sequence<css::frame::DispatchDescriptor>& requests) {
  // The result has one slot per request in the same order, and an unknown command leaves an empty
  // reference in its slot.
  Sequence<Reference<css::frame::XDispatch>> dispatches(requests.getLength());
  auto* out = dispatches.getArray();
  for (sal_Int32 i = 0; i < requests.getLength(); ++i) {
    out[i] = queryDispatch(requests[i].FeatureURL, requests[i].FrameName, requests[i].SearchFlags);
  }
  return dispatches;
}

// The weak reference is resolved at the moment of the click, so a frame that is already gone
// arrives as an empty reference.
void SAL_CALL CommandHandler::dispatch(const css::util::URL& address,
                                       const Sequence<css::beans::PropertyValue>&) {
  (void)OfficeHost::Instance().RunCommand(Utf8(address.Complete),
                                          Reference<css::frame::XFrame>(frame_));
}

// The listener is told the state once, during this call, and is not stored. A command that no
// longer exists is reported as disabled.
void SAL_CALL CommandHandler::addStatusListener(
    const Reference<css::frame::XStatusListener>& listener, const css::util::URL& address) {
  if (!listener.is()) return;
  const auto enabled = OfficeHost::Instance().CommandState(Utf8(address.Complete));
  css::frame::FeatureStateEvent state;
  state.Source = static_cast<cppu::OWeakObject*>(this);
  state.FeatureURL = address;
  state.IsEnabled = enabled.value_or(false);
  state.Requery = false;
  listener->statusChanged(state);
}

// There is nothing to undo, because addStatusListener keeps no listener.
void SAL_CALL CommandHandler::removeStatusListener(const Reference<css::frame::XStatusListener>&,
                                                   const css::util::URL&) {}

rtl::OUString SAL_CALL CommandHandler::getImplementationName() {
  return kImplementationName;
}

// The helper searches getSupportedServiceNames, so that list is the one place to change.
sal_Bool SAL_CALL CommandHandler::supportsService(const rtl::OUString& name) {
  return cppu::supportsService(this, name);
}

Sequence<rtl::OUString> SAL_CALL CommandHandler::getSupportedServiceNames() {
  const rtl::OUString service("com.sun.star.frame.ProtocolHandler");
  return css::uno::Sequence<rtl::OUString>(&service, 1);
}

}  // namespace platform::office::uno
