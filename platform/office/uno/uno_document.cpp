/*
 * Serves one object as document, window and selection: going from one to the next hands out the
 * same object under another interface. Each call resolves the weak controller again and fails once
 * the view is gone. No text is cached; GetText asks the view for its selection at the time of the
 * call.
 */
#include "platform/office/uno/uno_document.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <rtl/ustrbuf.hxx>

namespace platform::office::uno {

using css::uno::Reference;
using css::uno::UNO_QUERY;

UnoDocument::UnoDocument(const Reference<css::frame::XController>& controller)
    : controller_(controller) {}

com::HRESULT UnoDocument::GetActiveWindow(com::ComPtr<DocumentWindow>* window) {
  if (!window) return com::E_POINTER;
  *window = nullptr;
  if (!Reference<css::frame::XController>(controller_).is()) return com::E_FAIL;
  *window = com::ComPtr<DocumentWindow>(this);
  return com::S_OK;
}

com::HRESULT UnoDocument::GetSelection(com::ComPtr<Selection>* selection) {
  if (!selection) return com::E_POINTER;
  *selection = nullptr;
  if (!Reference<css::frame::XController>(controller_).is()) return com::E_FAIL;
  *selection = com::ComPtr<Selection>(this);
  return com::S_OK;
}

com::HRESULT UnoDocument::GetText(std::string* text) {
  if (!text) return com::E_POINTER;
  Reference<css::view::XSelectionSupplier> supplier(Reference<css::frame::XController>(controller_),
                                                    UNO_QUERY);
  if (!supplier.is()) return com::E_FAIL;
  try {
    const css::uno::Any selected = supplier->getSelection();
    rtl::OUStringBuffer joined;
    Reference<css::container::XIndexAccess> ranges(selected, UNO_QUERY);
    Reference<css::text::XTextRange> single(selected, UNO_QUERY);
    // Ranges are joined without a separator: "ab" and "cd" give "abcd". A selection that offers
    // neither interface leaves the buffer empty, which is still S_OK.
    if (ranges.is()) {
      for (sal_Int32 i = 0; i < ranges->getCount(); ++i) {
        Reference<css::text::XTextRange> range(ranges->getByIndex(i), UNO_QUERY);
        if (range.is()) joined.append(range->getString());
      }
    } else if (single.is()) {
      joined.append(single->getString());
    }
    const rtl::OUString found = joined.makeStringAndClear().replace('\n', '\r');
    const rtl::OString utf8 = OUStringToOString(found, RTL_TEXTENCODING_UTF8);
    // The first write to *text: when the call fails, the caller's string keeps its old content,
    // unlike the two getters above, which null their result first.
    text->assign(utf8.getStr(), utf8.getLength());
    return com::S_OK;
  } catch (const css::uno::Exception&) {
    return com::E_FAIL;
  }
}

}  // namespace platform::office::uno
