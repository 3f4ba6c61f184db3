/*
 * Loads COM toolbar bands into a Qt strip, keeps them laid out and passes keys and focus to them.
 * LoadBand gives a new band its site, takes its window and appends it to bands_, the list the
 * other methods work from. Relayout asks the bands for their info, has LayoutBands compute the
 * places and moves the windows; a change reported by a band gets there through a queued call.
 * BandFocusChanged records in focused_id_ the band that OfferKey then tries.
 */
#include "apps/browser/band_container.h"

#include <cstdio>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "apps/browser/band_layout.h"
#include "apps/browser/browser_settings.h"
#include "apps/browser/browser_window.h"
#include "apps/browser/key_translation.h"
#include "apps/browser/window_handle.h"
#include "platform/com/activation.h"
#include "platform/ui/window.h"

namespace ostrin_browser {

namespace band = platform::browser::band;
using platform::com::ComPtr;
using platform::com::HRESULT;

namespace {

void ReportDropped(const platform::com::Guid& clsid, const char* why, HRESULT hr) {
  std::fprintf(stderr, "ostrin-browser: band %s skipped: %s (0x%08X)\n",
               platform::com::FormatGuid(clsid).c_str(), why, static_cast<unsigned>(hr));
}

}  // namespace

BandContainer::BandContainer(ComPtr<platform::browser::WebBrowser> browser, QWidget* parent)
    : QWidget(parent), browser_(std::move(browser)) {
  setObjectName("BandContainer");
  setFixedHeight(0);
  platform::ui::Window* frame = platform::ui::CreateWindow(platform::ui::WindowSpec{});
  frame_ = frame->handle();
  // Placed in the container, the frame's widget is owned by it from now on.
  frame_widget_ = frame->widget();
  frame_widget_->setParent(this);
  frame_widget_->setObjectName("BandSiteWindow");
  frame_widget_->setGeometry(rect());
  frame_widget_->show();
}

// frame_widget_ turns null when the widget is deleted, so the handle of a destroyed window is not
// given out.
platform::browser::WindowHandle BandContainer::site_window() const {
  return frame_widget_ ? HandleOf(frame_) : platform::browser::WindowHandle::kNone;
}

// The bands are closed while the members and child widgets still exist; the QWidget base deletes
// the children afterwards.
BandContainer::~BandContainer() {
  CloseBands();
}

void BandContainer::LoadRegisteredBands() {
  for (const auto& clsid : ToolbarBands()) {
    if (!Find(clsid)) LoadBand(clsid);
  }
}

// Builds a local entry and appends it to bands_ only once the band has taken its site and given a
// window, so a failure leaves the list as it was. It does not look for a loaded band of the same
// class; LoadRegisteredBands and ShowBar call Find first.
bool BandContainer::LoadBand(const platform::com::Guid& clsid) {
  Band entry;
  entry.clsid = clsid;
  // A failed load uses up its id too. Ids start at 1, so 0 in focused_id_ stands for no band.
  entry.id = next_id_++;
  HRESULT hr = platform::com::CreateInstance(clsid, &entry.desk);
  if (platform::com::Failed(hr)) {
    ReportDropped(clsid, "the class did not load", hr);
    return false;
  }
  entry.with_site = entry.desk.As<band::ObjectWithSite>();
  entry.input = entry.desk.As<band::InputObject>();
  entry.identity = entry.desk.As<platform::com::Unknown>();
  if (!entry.with_site) {
    ReportDropped(clsid, "the band takes no site", platform::com::E_NOINTERFACE);
    return false;
  }
  entry.site = platform::com::MakeObject<BandSite>(this, browser_);
  hr = entry.with_site->SetSite(static_cast<band::OleWindow*>(entry.site.get()));
  platform::browser::WindowHandle handle = platform::browser::WindowHandle::kNone;
  if (platform::com::Succeeded(hr)) hr = entry.desk->GetWindow(&handle);
  // hr holds the first failure of SetSite or GetWindow. When both succeed but the handle leads to
  // no widget, the band is dropped with E_FAIL instead.
  QWidget* window = platform::com::Succeeded(hr) ? WidgetOf(handle) : nullptr;
  if (!window) {
    ReportDropped(clsid, platform::com::Failed(hr) ? "the band refused its site" : "no window",
                  platform::com::Failed(hr) ? hr : platform::com::E_FAIL);
    (void)entry.with_site->SetSite(nullptr);
    entry.site->Detach();
    return false;
  }
  // Qt hides a widget that gets a new parent; ShowDW(true) below asks the band to show itself.
  if (window->parentWidget() != frame_widget_) window->setParent(frame_widget_);
  entry.window = window;
  auto* chevron = new QToolButton(this);
  chevron->setText("\u00BB");
  chevron->setObjectName("BandChevron");
  chevron->hide();
  // The handler keeps the id and looks the band up on each click, because a pointer into bands_
  // would go stale when the vector grows.
  const std::uint32_t id = entry.id;
  connect(chevron, &QToolButton::clicked, this, [this, id] {
    for (Band& b : bands_) {
      if (b.id == id) b.expanded = !b.expanded;
    }
    Relayout();
  });
  entry.chevron = chevron;
  bands_.push_back(std::move(entry));
  (void)bands_.back().desk->ShowDW(true);
  Relayout();
  return true;
}

BandContainer::Band* BandContainer::Find(const platform::com::Guid& clsid) {
  for (Band& b : bands_) {
    if (b.clsid == clsid) return &b;
  }
  return nullptr;
}

HRESULT BandContainer::ShowBar(const platform::com::Guid& clsid,
                               platform::browser::BarVisibility visibility) {
  const bool show = visibility == platform::browser::BarVisibility::kShow;
  Band* b = Find(clsid);
  if (!b) {
    if (!show) return platform::com::E_INVALIDARG;
    return LoadBand(clsid) ? platform::com::S_OK : platform::com::E_INVALIDARG;
  }
  b->visible = show;
  (void)b->desk->ShowDW(show);
  Relayout();
  return platform::com::S_OK;
}

void BandContainer::CloseBand(Band& b) {
  (void)b.desk->CloseDW(0);
  (void)b.with_site->SetSite(nullptr);
  b.site->Detach();
  // A band's window that the band did not delete goes with the container.
  if (b.window) b.window->hide();
  if (b.chevron) b.chevron->deleteLater();
}

void BandContainer::CloseBands() {
  // The list is emptied before the first band is closed, so a band that calls back while closing
  // is not found and cannot disturb the loop.
  std::vector<Band> closing;
  closing.swap(bands_);
  for (Band& b : closing) CloseBand(b);
  focused_id_ = 0;
  setFixedHeight(0);
}

bool BandContainer::OfferKey(const QKeyEvent& event) {
  const auto message = ToInputMessage(event, HandleOf(platform::ui::FocusedWindow()));
  if (!message) return false;
  for (Band& b : bands_) {
    if (!b.input || !b.visible) continue;
    // Either sign of focus is enough: a band that never reported it through its site still gets
    // keys if it answers S_OK here.
    const bool has_focus = b.id == focused_id_ || b.input->HasFocusIO() == platform::com::S_OK;
    if (!has_focus) continue;
    if (b.input->TranslateAcceleratorIO(*message) == platform::com::S_OK) return true;
    // Escape that the band leaves alone takes the keyboard back to the page.
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_Escape &&
        event.modifiers() == Qt::NoModifier && b.window &&
        b.window->isAncestorOf(QApplication::focusWidget())) {
      if (auto* browser = dynamic_cast<BrowserWindow*>(window()); browser && browser->view()) {
        browser->view()->setFocus(Qt::ShortcutFocusReason);
        return true;
      }
    }
    return false;
  }
  return false;
}

void BandContainer::ActivateBandOf(QWidget* widget) {
  for (Band& b : bands_) {
    if (b.input && b.window && (b.window == widget || b.window->isAncestorOf(widget))) {
      (void)b.input->UIActivateIO(true, nullptr);
      return;
    }
  }
}

bool BandContainer::ActivateFirstBand() {
  for (Band& b : bands_) {
    if (!b.input || !b.visible || !b.window || !b.window->isVisible()) continue;
    (void)b.input->UIActivateIO(true, nullptr);
    return true;
  }
  return false;
}

HRESULT BandContainer::BandFocusChanged(platform::com::Unknown* object, bool has_focus) {
  if (!object) return platform::com::E_INVALIDARG;
  // Pointers to different interfaces of one COM object may differ, but asking for Unknown gives
  // the same pointer each time, so that one is compared.
  ComPtr<platform::com::Unknown> identity;
  object->QueryInterface(platform::com::Unknown::kIid, identity.put_void());
  for (Band& b : bands_) {
    if (b.identity != identity) continue;
    // A loss clears the id only while it is still this band's. If band 2 reports focus before band
    // 1 reports its loss, focused_id_ stays 2.
    if (has_focus) {
      focused_id_ = b.id;
    } else if (focused_id_ == b.id) {
      focused_id_ = 0;
    }
    return platform::com::S_OK;
  }
  return platform::com::E_INVALIDARG;
}

HRESULT BandContainer::BandInfoChanged(std::uint32_t band_id) {
  for (const Band& b : bands_) {
    if (b.id == band_id) {
      // The band may be asking from inside its own handling; it is asked again once that is over.
      ScheduleLayout();
      return platform::com::S_OK;
    }
  }
  return platform::com::E_INVALIDARG;
}

void BandContainer::ScheduleLayout() {
  if (layout_pending_) return;
  layout_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the layout, so that a change reported during Relayout queues another pass
    // instead of being dropped.
    layout_pending_ = false;
    Relayout();
  });
}

void BandContainer::QueryInfo(Band& b) {
  band::BandInfo info;
  info.mask = band::band_info_mask::kMinSize | band::band_info_mask::kMaxSize |
              band::band_info_mask::kIntegral | band::band_info_mask::kActual |
              band::band_info_mask::kTitle | band::band_info_mask::kModeFlags;
  // The flags start from the last known ones, for a band that leaves them unset. If the call
  // fails, b.info stays as it was.
  info.mode_flags = b.info.mode_flags;
  if (platform::com::Succeeded(b.desk->GetBandInfo(b.id, band::BandViewMode::kHorizontal, &info))) {
    b.info = info;
  }
}

void BandContainer::Relayout() {
  std::vector<BandLayoutInput> inputs;
  for (Band& b : bands_) {
    QueryInfo(b);
    BandLayoutInput input{b.info, b.visible && b.window};
    // Only the copy in `input` is changed; b.info keeps the band's own flags for when the chevron
    // is pressed again.
    if (b.expanded) {
      // Pressing the chevron gives the band a row of its own as wide as it asks for.
      input.info.mode_flags |= band::band_mode::kBreak;
      input.info.mode_flags &= ~band::band_mode::kUseChevron;
    }
    // Hidden bands are passed on too, so that layout.bands[i] belongs to bands_[i].
    inputs.push_back(input);
  }
  const BandLayout layout = LayoutBands(inputs, width());
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    Band& b = bands_[i];
    const BandPlacement& place = layout.bands[i];
    if (!b.window) continue;
    if (!place.visible) {
      b.window->hide();
      if (b.chevron) b.chevron->hide();
      continue;
    }
    // With a chevron, a band placed at x 100 with width 200 gets a 184 pixel window, and the
    // button starts at 284.
    const int chevron_width = place.chevron ? kChevronWidth : 0;
    b.window->setGeometry(place.x, place.y, std::max(0, place.width - chevron_width), place.height);
    if (b.chevron) {
      // An expanded band gets no chevron from the layout, but its button must stay for the press
      // that folds it back.
      b.chevron->setVisible(place.chevron || b.expanded);
      b.chevron->setGeometry(place.x + place.width - kChevronWidth, place.y, kChevronWidth,
                             place.height);
      b.chevron->raise();
    }
  }
  // This can resize the container and run Relayout again through resizeEvent. The rows depend on
  // the width and the band infos, not on the height, so with both unchanged the second pass ends
  // at the same height.
  setFixedHeight(layout.height);
}

void BandContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (frame_widget_) frame_widget_->setGeometry(rect());
  Relayout();
}

std::vector<std::string> BandContainer::Describe() const {
  std::vector<std::string> lines;
  for (const Band& b : bands_) {
    std::string line = platform::com::FormatGuid(b.clsid);
    // This is the widget's real state, so a band counts as hidden while its browser window is not
    // shown.
    const bool shown = b.window && b.window->isVisible();
    line += shown ? " shown" : " hidden";
    if (b.window) {
      const QRect geometry(b.window->mapTo(window(), QPoint(0, 0)), b.window->size());
      line += " " + std::to_string(geometry.x()) + " " + std::to_string(geometry.y()) + " " +
              std::to_string(geometry.width()) + " " + std::to_string(geometry.height());
    }
    line += b.chevron && b.chevron->isVisible() ? " chevron" : " -";
    lines.push_back(line);
  }
  return lines;
}

}  // namespace ostrin_browser
