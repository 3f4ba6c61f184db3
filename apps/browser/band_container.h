#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include "apps/browser/band_site.h"
#include "platform/browser/band/band_info.h"
#include "platform/browser/band/input_object.h"
#include "platform/browser/band/object_with_site.h"
#include "platform/browser/band/ole_window.h"
#include "platform/browser/browser_types.h"
#include "platform/browser/web_browser.h"
#include "platform/ui/geometry.h"

class QKeyEvent;

namespace ostrin_browser {

// The strip above the page that holds a window's bands. It creates bands by CLSID, gives each a
// BandSite, places their windows by their band info (band_layout.h) and shows a chevron on a
// band that got less than its actual width: pressing it gives that band a row of its own until
// it is pressed again. It offers key messages to the band that has the focus.
//
// A band that fails to load or to attach is dropped with one line on stderr; the window goes on
// without it. GUI thread only.
class BandContainer : public QWidget {
  Q_OBJECT

 public:
  BandContainer(platform::com::ComPtr<platform::browser::WebBrowser> browser, QWidget* parent);
  ~BandContainer() override;

  // Every band of the toolbar list whose class is registered.
  void LoadRegisteredBands();
  // Loads and shows one band; false (with the reason on stderr) when it could not be.
  bool LoadBand(const platform::com::Guid& clsid);
  // Shows or hides a band, loading it first when it is shown and not loaded yet. E_INVALIDARG
  // for a band that is not loaded when hidden or cannot be loaded when shown.
  platform::com::HRESULT ShowBar(const platform::com::Guid& clsid,
                                 platform::browser::BarVisibility visibility);
  // Closes every band and detaches it from its site; the container is empty afterwards.
  void CloseBands();

  // A key event for a widget inside the container: offered to the band with the focus. True
  // when the band handled it (the event is then dropped).
  bool OfferKey(const QKeyEvent& event);

  // Focus moved by the keyboard onto `widget` inside the container: its band is activated
  // (UIActivateIO), so that it can put the focus where its user expects it.
  void ActivateBandOf(QWidget* widget);
  // The keyboard's way into the bands from outside (the browser's focus round): the first shown
  // band is activated. False when there is none to take the focus.
  bool ActivateFirstBand();

  // From the bands' sites.
  platform::com::HRESULT BandFocusChanged(platform::com::Unknown* object, bool has_focus);
  platform::com::HRESULT BandInfoChanged(std::uint32_t band_id);

  // One line per band for the automation channel:
  // "{CLSID} shown|hidden x y width height chevron|-" in the window's coordinates.
  std::vector<std::string> Describe() const;
  std::size_t band_count() const { return bands_.size(); }
  // The window the bands' sites give them: a window of the window system that covers the
  // container, so that a band can create its windows as its children. Band windows are placed
  // in it.
  platform::browser::WindowHandle site_window() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Band {
    platform::com::Guid clsid;
    std::uint32_t id = 0;
    platform::com::ComPtr<platform::browser::band::DeskBand> desk;
    platform::com::ComPtr<platform::browser::band::InputObject> input;
    platform::com::ComPtr<platform::browser::band::ObjectWithSite> with_site;
    platform::com::ComPtr<platform::com::Unknown> identity;
    platform::com::ComPtr<BandSite> site;
    QPointer<QWidget> window;
    QPointer<QToolButton> chevron;
    platform::browser::band::BandInfo info;
    bool visible = true;
    bool expanded = false;
  };

  Band* Find(const platform::com::Guid& clsid);
  void QueryInfo(Band& band);
  void ScheduleLayout();
  void Relayout();
  void CloseBand(Band& band);

  platform::com::ComPtr<platform::browser::WebBrowser> browser_;
  platform::ui::WindowHandle frame_ = platform::ui::WindowHandle::kNone;
  QPointer<QWidget> frame_widget_;
  std::vector<Band> bands_;
  std::uint32_t next_id_ = 1;
  std::uint32_t focused_id_ = 0;
  bool layout_pending_ = false;
};

}  // namespace ostrin_browser
