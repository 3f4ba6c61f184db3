#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>

#include "platform/browser/html_document.h"
#include "platform/browser/text_range.h"
#include "platform/browser/web_browser.h"
#include "platform/com/object.h"

// A browser in front of another whose text ranges refuse Select when they start at one of the
// `unselectable` positions, as an engine refuses to select text it does not show, and whose
// document fails GetSelection when `selection_fails`. Everything else passes through.
struct RefusalRules {
  std::set<std::size_t> unselectable;
  bool selection_fails = false;
};

platform::com::ComPtr<platform::browser::WebBrowser> MakeRefusingBrowser(
    platform::com::ComPtr<platform::browser::WebBrowser> inner,
    std::shared_ptr<const RefusalRules> rules);
