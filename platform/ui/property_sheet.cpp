/*
 * Runs a tabbed dialog whose pages are built on first display. Run creates the widgets, registers
 * the frame, selects the start page and hands control to the modal handler; tab changes then
 * arrive at SelectPage and button presses at PressButton, which sends the apply notification
 * through ApplyRound and ends the run through Close. The flags closed_, applied_ and
 * apply_enabled_ carry the state between these calls and are reset at each Run, while widgets_ and
 * frame_ are live only during it.
 */
#include "platform/ui/property_sheet.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/modal_handler.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/real_ui.h"

namespace platform::ui {
namespace {

class SheetWidget final : public QDialog {
 public:
  std::function<void()> on_reject;
  // The base reject is not called, so Escape or closing the dialog takes the same path as the
  // Cancel button and sets the sheet's own state before Close calls done.
  void reject() override {
    if (on_reject) on_reject();
  }
};

class SheetFrame final : public Window {
 public:
  explicit SheetFrame(const WindowSpec& spec, QWidget* widget) : Window(spec, widget) {}
  static SheetFrame* Create(const WindowSpec& spec, QWidget* widget) {
    auto* frame = new SheetFrame(spec, widget);
    Register(frame);
    return frame;
  }
};

}  // namespace

// Borrowed pointers into the Qt widget tree; deleting this struct deletes no widget. page_frames
// is indexed like pages_.
struct PropertySheet::Widgets {
  SheetWidget* dialog = nullptr;
  QTabWidget* tabs = nullptr;
  QPushButton* apply = nullptr;
  std::vector<QWidget*> page_frames;
};

PropertySheet::PropertySheet(std::string caption, ApplyButton apply)
    : caption_(std::move(caption)), apply_button_(apply) {}

PropertySheet::~PropertySheet() {
  DestroyWindow(frame_);
}

void PropertySheet::AddPage(Page page) {
  pages_.push_back(std::move(page));
}

Window* PropertySheet::window() const {
  return FindWindow(frame_);
}

Dialog* PropertySheet::PageWindow(int index) const {
  if (index < 0 || index >= static_cast<int>(built_.size())) return nullptr;
  return FindWindowAs<Dialog>(built_[static_cast<std::size_t>(index)]);
}

void PropertySheet::BuildPage(int index) {
  // A page built earlier is kept with what its controls hold; a page whose window is gone is built
  // again.
  if (PageWindow(index) != nullptr) return;
  Page& page = pages_[static_cast<std::size_t>(index)];
  QWidget* page_frame = widgets_->page_frames[static_cast<std::size_t>(index)];
  Dialog* dialog = Dialog::Create(page.layout, window(), page.handler, Dialog::Frame::kChild);
  dialog->widget()->setParent(page_frame);
  page_frame->layout()->addWidget(dialog->widget());
  dialog->Show();
  built_[static_cast<std::size_t>(index)] = dialog->handle();
}

void PropertySheet::SelectPage(int index) {
  if (index < 0 || index >= PageCount() || !widgets_) return;
  if (widgets_->tabs->currentIndex() != index) {
    widgets_->tabs->setCurrentIndex(index);  // comes back here through currentChanged
    return;
  }
  BuildPage(index);
  // Set before the notification so that a page asking CurrentPage while handling it gets its own
  // index.
  current_ = index;
  PageNotify notify;
  notify.header = {frame_, 0, notify_code::kPageSetActive};
  notify.sheet = this;
  // SendMessage returns only after the page has handled the message, so the pointer to the local
  // notify stays valid.
  SendMessage(built_[static_cast<std::size_t>(index)],
              {msg::kNotify, 0, reinterpret_cast<LParam>(&notify)});
}

void PropertySheet::PageChanged() {
  apply_enabled_ = true;
  if (widgets_ && widgets_->apply != nullptr) widgets_->apply->setEnabled(true);
}

// With pages 0, 1 and 2 built and page 1 answering kPageInvalid, page 0 has already been told to
// apply, page 2 is not asked, and applied_ keeps its earlier value.
bool PropertySheet::ApplyRound() {
  for (int i = 0; i < PageCount(); ++i) {
    if (PageWindow(i) == nullptr) continue;  // never shown: nothing of it changed
    PageNotify notify;
    notify.header = {frame_, 0, notify_code::kPageApply};
    notify.sheet = this;
    const MessageResult answer = SendMessage(built_[static_cast<std::size_t>(i)],
                                             {msg::kNotify, 0, reinterpret_cast<LParam>(&notify)});
    if (answer == kPageInvalid) {
      SelectPage(i);
      return false;
    }
  }
  applied_ = true;
  apply_enabled_ = false;
  if (widgets_ && widgets_->apply != nullptr) widgets_->apply->setEnabled(false);
  return true;
}

void PropertySheet::Close(int result) {
  closed_ = true;
  result_ = result;
  if (widgets_) widgets_->dialog->done(result);
}

bool PropertySheet::PressButton(SheetButton button) {
  if (closed_) return false;
  switch (button) {
    case SheetButton::kOk:
      if (!ApplyRound()) return false;
      Close(1);
      return true;
    case SheetButton::kCancel:
      // Cancel after a successful Apply still reports 1, because that round cannot be taken back
      // here.
      Close(applied_ ? 1 : 0);
      return true;
    case SheetButton::kApply:
      return ApplyRound();
  }
  return false;
}

int PropertySheet::Run(Window* owner, int start_page) {
  if (start_page < 0 || start_page >= PageCount()) return -1;
  closed_ = applied_ = apply_enabled_ = false;
  widgets_ = std::make_unique<Widgets>();
  auto* dialog = new SheetWidget;
  widgets_->dialog = dialog;
  dialog->on_reject = [this] { PressButton(SheetButton::kCancel); };
  dialog->setWindowTitle(ToQString(caption_));
  auto* layout = new QVBoxLayout(dialog);
  widgets_->tabs = new QTabWidget;
  layout->addWidget(widgets_->tabs);
  for (const Page& page : pages_) {
    auto* slot = new QWidget;
    auto* slot_layout = new QVBoxLayout(slot);
    slot_layout->setContentsMargins(0, 0, 0, 0);
    widgets_->page_frames.push_back(slot);
    widgets_->tabs->addTab(slot, ToQString(page.layout.caption));
  }
  built_.assign(pages_.size(), WindowHandle::kNone);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, [this] { PressButton(SheetButton::kOk); });
  QObject::connect(cancel, &QPushButton::clicked, [this] { PressButton(SheetButton::kCancel); });
  if (apply_button_ == ApplyButton::kShown) {
    widgets_->apply = buttons->addButton(QDialogButtonBox::Apply);
    widgets_->apply->setEnabled(false);
    QObject::connect(widgets_->apply, &QPushButton::clicked,
                     [this] { PressButton(SheetButton::kApply); });
  }
  layout->addWidget(buttons);
  WindowSpec spec;
  spec.parent = owner;
  spec.text = caption_;
  frame_ = SheetFrame::Create(spec, dialog)->handle();
  // Connected only after the tabs exist: adding the first tab makes it current, and the signal
  // would build page 0 even when the run starts elsewhere.
  QObject::connect(widgets_->tabs, &QTabWidget::currentChanged,
                   [this](int index) { SelectPage(index); });
  SelectPage(start_page);
  dialog->adjustSize();
  CurrentModalHandler().AnswerPropertySheet(*this);
  if (!closed_) Close(applied_ ? 1 : 0);
  const int result = result_;
  DestroyWindow(frame_);
  frame_ = WindowHandle::kNone;
  widgets_.reset();
  return result;
}

void RunSheetForReal(PropertySheet& sheet) {
  // The start page may close the sheet while Run selects it; exec would then show a finished sheet
  // and wait again.
  if (sheet.IsClosed() || sheet.window() == nullptr) return;
  static_cast<QDialog*>(sheet.window()->widget())->exec();
}

}  // namespace platform::ui
