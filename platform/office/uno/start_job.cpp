/*
 * Handles the office's job events: each execute call digs the document's model out of the
 * arguments, sets up the termination watch, starts the add-ins and then puts the menu on the
 * document's view. The first two steps need no document, so a call without a model still does
 * them. Repeated calls are expected: a once_flag guards the watch, and a process-wide list of weak
 * view references keeps a view from getting a second menu. When the desktop ends, the watch stops
 * the host.
 */
#include "platform/office/uno/start_job.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTerminateListener.hpp>
#include <com/sun/star/ui/XContextMenuInterception.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <cppuhelper/implbase1.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <cppuhelper/weakref.hxx>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/office/uno/office_host.h"
#include "platform/office/uno/text_context_menu.h"

namespace platform::office::uno {

using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;

namespace {

// Ends the add-ins when the office ends, while its objects are still there to be let go.
class TerminationWatch : public cppu::WeakImplHelper1<css::frame::XTerminateListener> {
 public:
  // Left empty, which agrees to the end: a listener objects by throwing TerminationVetoException.
  void SAL_CALL queryTermination(const css::lang::EventObject&) override {}
  void SAL_CALL notifyTermination(const css::lang::EventObject&) override {
    OfficeHost::Instance().Stop();
  }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}
};

// The views that already have the menu: a document's OnNew or OnLoad and its view's
// OnViewCreated both come here.
class ViewsWithMenu {
 public:
  bool Add(const Reference<css::frame::XController>& controller) {
    std::lock_guard lock(mutex_);
    // Closed views go first: their weak references resolve to empty. So the list does not grow
    // with every document ever opened.
    std::erase_if(views_,
                  [](const auto& weak) { return !Reference<css::frame::XController>(weak).is(); });
    for (const auto& weak : views_) {
      if (Reference<css::frame::XController>(weak) == controller) return false;
    }
    views_.emplace_back(controller);
    return true;
  }

 private:
  std::mutex mutex_;
  std::vector<css::uno::WeakReference<css::frame::XController>> views_;
};

ViewsWithMenu& Views() {
  // Allocated once and never deleted, so no destructor touches UNO weak references while the
  // process exits.
  static ViewsWithMenu* views = new ViewsWithMenu();
  return *views;
}

void WatchTermination(const Reference<css::uno::XComponentContext>& context) {
  static std::once_flag once;
  // The flag counts as used even when create throws, since the exception is caught inside the
  // lambda: later jobs do not repeat a failed attempt.
  std::call_once(once, [&] {
    try {
      css::frame::Desktop::create(context)->addTerminateListener(new TerminationWatch());
    } catch (const css::uno::Exception&) {
      // Without a desktop there is no end to wait for: the add-ins end with the process.
    }
  });
}

bool IsWriterDocument(const Reference<css::frame::XModel>& model) {
  Reference<css::lang::XServiceInfo> info(model, UNO_QUERY);
  return info.is() && info->supportsService("com.sun.star.text.TextDocument");
}

void AddMenuTo(const Reference<css::frame::XModel>& model) {
  if (!model.is() || !IsWriterDocument(model)) return;
  Reference<css::frame::XController> controller = model->getCurrentController();
  Reference<css::ui::XContextMenuInterception> interception(controller, UNO_QUERY);
  // The order matters: Add records the view, so it runs only when there is an interception to
  // register with. A null controller gives a null interception and never reaches the list.
  if (!interception.is() || !Views().Add(controller)) return;
  interception->registerContextMenuInterceptor(new TextContextMenu());
}

}  // namespace

StartJob::StartJob(Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

css::uno::Any SAL_CALL StartJob::execute(const Sequence<css::beans::NamedValue>& arguments) {
  Reference<css::frame::XModel> model;
  for (const auto& argument : arguments) {
    // The model sits two levels deep: the argument "Environment" holds named values of its own,
    // one of them "Model". Without it `model` stays empty and AddMenuTo returns at once.
    if (argument.Name != "Environment") continue;
    Sequence<css::beans::NamedValue> environment;
    argument.Value >>= environment;
    for (const auto& value : environment) {
      if (value.Name == "Model") value.Value >>= model;
    }
  }
  try {
    WatchTermination(context_);
    OfficeHost::Instance().Start(context_);
    AddMenuTo(model);
  } catch (const css::uno::Exception&) {
    // A document whose view is gone already gets no menu; the next one will.
  }
  return {};
}

rtl::OUString SAL_CALL StartJob::getImplementationName() {
  return kImplementationName;
}

sal_Bool SAL_CALL StartJob::supportsService(const rtl::OUString& name) {
  return cppu::supportsService(this, name);
}

Sequence<rtl::OUString> SAL_CALL StartJob::getSupportedServiceNames() {
  const rtl::OUString service("com.sun.star.task.Job");
  return css::uno::Sequence<rtl::OUString>(&service, 1);
}

}  // namespace platform::office::uno
