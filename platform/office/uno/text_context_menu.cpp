/*
 * Extends a context menu in place while it is about to open. It takes the entries from the host,
 * uses the menu container both as the list to insert into and as the factory for the new items,
 * and converts captions and commands from UTF-8 on the way. Nothing is kept between two menus.
 */
#include "platform/office/uno/text_context_menu.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexContainer.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/ui/ActionTriggerSeparatorType.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <rtl/ustrbuf.hxx>

#include "platform/office/uno/office_host.h"

namespace platform::office::uno {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;

namespace {

rtl::OUString Utf8(std::string_view text) {
  return rtl::OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}

}  // namespace

rtl::OUString MenuText(std::string_view caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // "&Find && Go~" becomes "~Find & Go~~". Only the "&&" case skips a character; after a single
    // "&" the next round copies the letter it marks. An "&" at the very end marks nothing and
    // stays as it is.
    if (caption[i] == '~') {
      text += "~~";
    } else if (caption[i] == '&' && i + 1 < caption.size()) {
      text += caption[i + 1] == '&' ? '&' : '~';
      if (caption[i + 1] == '&') ++i;
    } else {
      text += caption[i];
    }
  }
  return Utf8(text);
}

css::ui::ContextMenuInterceptorAction SAL_CALL
TextContextMenu::notifyContextMenuExecute(const css::ui::ContextMenuExecuteEvent& event) {
  const auto entries = OfficeHost::Instance().TextMenuEntries();
  Reference<css::container::XIndexContainer> menu = event.ActionTriggerContainer;
  Reference<css::lang::XMultiServiceFactory> factory(menu, UNO_QUERY);
  // Checked before anything is inserted, so IGNORED is true to the menu: an empty bar does not
  // even add a separator.
  if (entries.empty() || !menu.is() || !factory.is()) {
    return css::ui::ContextMenuInterceptorAction_IGNORED;
  }
  try {
    Reference<css::beans::XPropertySet> separator(
        factory->createInstance("com.sun.star.ui.ActionTriggerSeparator"), UNO_QUERY);
    if (separator.is()) {
      separator->setPropertyValue("SeparatorType", Any(css::ui::ActionTriggerSeparatorType::LINE));
      menu->insertByIndex(menu->getCount(), Any(separator));
    }
    for (const auto& entry : entries) {
      Reference<css::beans::XPropertySet> trigger(
          factory->createInstance("com.sun.star.ui.ActionTrigger"), UNO_QUERY);
      if (!trigger.is()) continue;
      trigger->setPropertyValue("Text", Any(MenuText(entry.caption)));
      trigger->setPropertyValue("CommandURL", Any(Utf8(entry.command)));
      menu->insertByIndex(menu->getCount(), Any(trigger));
    }
  } catch (const css::uno::Exception&) {
    // A menu that takes no more entries is shown as it is.
  }
  // Also reached after an exception, because what was inserted before it is already in the menu.
  return css::ui::ContextMenuInterceptorAction_CONTINUE_MODIFIED;
}

}  // namespace platform::office::uno
