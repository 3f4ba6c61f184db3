#pragma once

#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/implbase2.hxx>

namespace platform::office::uno {

// The job LibreOffice runs at its start and for every document it creates or loads: it starts
// the office host (connecting the add-ins, and ending them with the office), and puts the
// context menu of the bar "Text" on each Writer view once.
class StartJob : public cppu::WeakImplHelper2<css::task::XJob, css::lang::XServiceInfo> {
 public:
  static constexpr char kImplementationName[] = "org.ostrin.office.StartJob";

  explicit StartJob(css::uno::Reference<css::uno::XComponentContext> context);

  css::uno::Any SAL_CALL
  execute(const css::uno::Sequence<css::beans::NamedValue>& arguments) override;

  rtl::OUString SAL_CALL getImplementationName() override;
  sal_Bool SAL_CALL supportsService(const rtl::OUString& name) override;
  css::uno::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

 private:
  css::uno::Reference<css::uno::XComponentContext> context_;
};

}  // namespace platform::office::uno
