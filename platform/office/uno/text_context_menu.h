#pragma once

#include <com/sun/star/ui/XContextMenuInterceptor.hpp>
#include <cppuhelper/implbase1.hxx>

namespace platform::office::uno {

// Writer's context menus with the controls of the bar "Text" at their end, after a separator:
// each visible control becomes an entry with its caption and its command address, which the
// command handler (command_handler.h) runs as the control's click. The bar is read each time a
// menu opens, so the menu always shows what the add-ins left on it.
class TextContextMenu : public cppu::WeakImplHelper1<css::ui::XContextMenuInterceptor> {
 public:
  css::ui::ContextMenuInterceptorAction SAL_CALL
  notifyContextMenuExecute(const css::ui::ContextMenuExecuteEvent& event) override;
};

// LibreOffice's mnemonic marks ("~") for a caption that marks them with "&" ("&&" is a literal
// ampersand); a literal "~" is doubled.
rtl::OUString MenuText(std::string_view caption);

}  // namespace platform::office::uno
