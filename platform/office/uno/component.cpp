// The entry point LibreOffice's component loader asks for: the factories of the start job and
// the command handler, by implementation name.
#include <uno/environment.h>
#include <uno/lbnames.h>

#include <cppuhelper/factory.hxx>
#include <cppuhelper/implementationentry.hxx>

#include "platform/office/uno/command_handler.h"
#include "platform/office/uno/start_job.h"

namespace {

using css::uno::Reference;
using css::uno::Sequence;
using css::uno::XComponentContext;
using css::uno::XInterface;
namespace uno = platform::office::uno;

// The class inherits XInterface along several paths, so the cast to OWeakObject picks one
// unambiguously. The returned reference then owns the new object.
Reference<XInterface> SAL_CALL CreateStartJob(const Reference<XComponentContext>& context) {
  return static_cast<cppu::OWeakObject*>(new uno::StartJob(context));
}

// The context is not needed: the handler receives its frame later, through initialize.
Reference<XInterface> SAL_CALL CreateCommandHandler(const Reference<XComponentContext>&) {
  return static_cast<cppu::OWeakObject*>(new uno::CommandHandler());
}

// The loader looks the factory up by this name, so it comes from the class's own constant and
// cannot drift from it.
rtl::OUString SAL_CALL StartJobName() {
  return uno::StartJob::kImplementationName;
}

Sequence<rtl::OUString> SAL_CALL StartJobServices() {
  const rtl::OUString service("com.sun.star.task.Job");
  return css::uno::Sequence<rtl::OUString>(&service, 1);
}

rtl::OUString SAL_CALL CommandHandlerName() {
  return uno::CommandHandler::kImplementationName;
}

// Must agree with CommandHandler::getSupportedServiceNames, which spells out the same service
// separately.
Sequence<rtl::OUString> SAL_CALL CommandHandlerServices() {
  const rtl::OUString service("com.sun.star.frame.ProtocolHandler");
  return css::uno::Sequence<rtl::OUString>(&service, 1);
}

// Each row ties a create function to its name and services. The helper walks the rows until it
// meets one with a null create function, so new components go above the last row.
const cppu::ImplementationEntry kEntries[] = {
    {CreateStartJob, StartJobName, StartJobServices, cppu::createSingleComponentFactory, nullptr,
     0},
    {CreateCommandHandler, CommandHandlerName, CommandHandlerServices,
     cppu::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0}};

}  // namespace

// LibreOffice finds this function by its exported name, hence the C linkage. A name that matches
// no row yields a null factory.
extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* name,
                                                                    void* service_manager,
                                                                    void* registry) {
  return cppu::component_getFactoryHelper(name, service_manager, registry, kEntries);
}

// Tells the loader which C++ binding this library was built for. The environment argument is left
// untouched.
extern "C" SAL_DLLPUBLIC_EXPORT void SAL_CALL
component_getImplementationEnvironment(const char** name, uno_Environment**) {
  *name = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}
