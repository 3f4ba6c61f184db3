#pragma once

#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XInitialization.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <cppuhelper/implbase4.hxx>
#include <cppuhelper/weakref.hxx>

namespace platform::office::uno {

// The protocol handler of the command addresses (command_address.h): LibreOffice creates one
// per frame. It offers a dispatch only for an address that names a visible button of a bar;
// its state is the button's Enabled, and dispatching it is the button's click, with the frame's
// view as the active document.
class CommandHandler
    : public cppu::WeakImplHelper4<css::frame::XDispatchProvider, css::frame::XDispatch,
                                   css::lang::XInitialization, css::lang::XServiceInfo> {
 public:
  static constexpr char kImplementationName[] = "org.ostrin.office.CommandHandler";

  // XInitialization: the frame the handler serves comes first.
  void SAL_CALL initialize(const css::uno::Sequence<css::uno::Any>& arguments) override;

  css::uno::Reference<css::frame::XDispatch> SAL_CALL queryDispatch(const css::util::URL& address,
                                                                    const rtl::OUString& target,
                                                                    sal_Int32 flags) override;
  css::uno::Sequence<css::uno::Reference<css::frame::XDispatch>> SAL_CALL
  queryDispatches(const css::uno::Sequence<css::frame::DispatchDescriptor>& requests) override;

  void SAL_CALL dispatch(const css::util::URL& address,
                         const css::uno::Sequence<css::beans::PropertyValue>& arguments) override;
  void SAL_CALL addStatusListener(const css::uno::Reference<css::frame::XStatusListener>& listener,
                                  const css::util::URL& address) override;
  void SAL_CALL
  removeStatusListener(const css::uno::Reference<css::frame::XStatusListener>& listener,
                       const css::util::URL& address) override;

  rtl::OUString SAL_CALL getImplementationName() override;
  sal_Bool SAL_CALL supportsService(const rtl::OUString& name) override;
  css::uno::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

 private:
  css::uno::WeakReference<css::frame::XFrame> frame_;
};

}  // namespace platform::office::uno
