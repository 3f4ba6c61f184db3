#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace platform::ui {

// A tabbed set of pages with OK, Cancel and optionally Apply. A page is a dialog template with
// its handler; it is built (and receives msg::kInitDialog) the first time it is shown. Pressing
// OK or Apply sends kNotify kPageApply (a PageNotify) to every page built so far, in order; a
// page answering kPageInvalid stops the round, becomes the current page and keeps the sheet
// open. OK closes the sheet when every page accepted; Cancel closes it without asking. Pages call
// PageChanged to enable the Apply button. GUI thread.
class PropertySheet {
 public:
  struct Page {
    DialogTemplate layout;
    WindowHandler* handler = nullptr;  // not owned; must outlive the run
  };
  enum class ApplyButton { kShown, kNone };

  PropertySheet(std::string caption, ApplyButton apply = ApplyButton::kShown);
  ~PropertySheet();
  PropertySheet(const PropertySheet&) = delete;
  PropertySheet& operator=(const PropertySheet&) = delete;

  void AddPage(Page page);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  const std::string& caption() const { return caption_; }

  // Runs the sheet modally on `start_page`: answers 1 when an apply round succeeded (OK or Apply
  // at least once), 0 when closed without, -1 for a start page out of range (nothing shown).
  int Run(Window* owner, int start_page);

  // While running:
  Dialog* PageWindow(int index) const;  // nullptr for a page not built yet
  int CurrentPage() const { return current_; }
  void SelectPage(int index);  // builds the page if needed
  void PageChanged();          // enables Apply
  bool IsApplyEnabled() const { return apply_enabled_; }
  enum class SheetButton { kOk, kCancel, kApply };
  // As a person's press; answers whether the sheet closed (kOk, kCancel) or applied (kApply).
  bool PressButton(SheetButton button);
  bool IsClosed() const { return closed_; }
  Window* window() const;

 private:
  bool ApplyRound();
  void Close(int result);
  void BuildPage(int index);
  std::string caption_;
  ApplyButton apply_button_;
  std::vector<Page> pages_;
  std::vector<WindowHandle> built_;
  WindowHandle frame_ = WindowHandle::kNone;
  int current_ = 0;
  bool apply_enabled_ = false;
  bool applied_ = false;
  bool closed_ = false;
  int result_ = 0;
  struct Widgets;
  std::unique_ptr<Widgets> widgets_;
};

}  // namespace platform::ui
