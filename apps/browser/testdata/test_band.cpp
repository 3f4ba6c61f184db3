// A band built only for the browser's tests. It registers itself in the toolbar list, shows a
// label, a button and a text field, reports its size (the button makes it wider), reports focus,
// handles F2, listens to the browser's events and refuses every new window, and writes what it
// saw to a log file the tests read. The module also serves a helper object (test_helper.h). A
// second mode (a "quiet" band) is the same band without its log, for the start-up benchmark: set
// OSTRIN_TEST_BAND_QUIET.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "apps/browser/testdata/test_band_ids.h"
#include "apps/browser/testdata/test_band_log.h"
#include "apps/browser/testdata/test_helper.h"
#include "platform/base/paths.h"
#include "platform/browser/band/command_target.h"
#include "platform/browser/band/input_object.h"
#include "platform/browser/band/object_with_site.h"
#include "platform/browser/band/ole_window.h"
#include "platform/browser/band/persist_stream.h"
#include "platform/browser/band/registry_keys.h"
#include "platform/browser/band/service_provider.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_browser_events.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_server.h"
#include "platform/com/object.h"
#include "platform/registry/registry.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace {

namespace band = platform::browser::band;
using platform::com::ComPtr;
using platform::com::HRESULT;
using platform::com::S_FALSE;
using platform::com::S_OK;

// Declared ahead because FocusWatcher keeps a reference to the band. Its eventFilter calls into
// the band, so its body has to come after the whole class.
class TestBand;

// Reports the text field's focus to the band.
class FocusWatcher : public QObject {
 public:
  explicit FocusWatcher(TestBand& owner) : owner_(owner) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TestBand& owner_;
};

class TestBand
    : public platform::com::Object<band::DeskBand, band::InputObject, band::ObjectWithSite,
                                   band::PersistStream, band::CommandTarget,
                                   platform::browser::WebBrowserEvents> {
 public:
  // The watcher only stores the reference here, so it can take the band before the remaining
  // members are constructed.
  explicit TestBand(platform::com::ModuleLockCount& module) : Object(module), watcher_(*this) {}
  // The window lasts as long as the band: a detach drops the site but leaves the window in place,
  // and it is destroyed here.
  ~TestBand() override { platform::ui::DestroyWindow(root_); }

  // DeskBand.
  HRESULT GetWindow(platform::browser::WindowHandle* window) override {
    if (!window) return platform::com::E_INVALIDARG;
    // Fails until SetSite has accepted a site and built the window. Asking the window system also
    // catches a window that has gone since, which comparing root_ with kNone would miss.
    if (!platform::ui::IsWindow(root_)) return platform::com::E_FAIL;
    *window = static_cast<platform::browser::WindowHandle>(static_cast<std::uintptr_t>(root_));
    return S_OK;
  }
  HRESULT ContextSensitiveHelp(bool) override { return S_OK; }
  // The window is created hidden, so this call is what first makes it visible. The call is logged
  // even when there is no window to show.
  HRESULT ShowDW(bool show) override {
    if (window_) window_->setVisible(show);
    test_band::Record(show ? "show" : "hide");
    return S_OK;
  }
  // Logs "close" and then, through ShowDW, "hide". The window is kept, so a later ShowDW(true) can
  // bring it back.
  HRESULT CloseDW(std::uint32_t) override {
    test_band::Record("close");
    return ShowDW(false);
  }
  HRESULT ResizeBorderDW() override { return platform::com::E_NOTIMPL; }
  // Fills in just the fields the mask asks for and leaves the others as the caller set them. After
  // one press of Grow the actual size is 520 by 30 (320 + 200), while the minimum stays 160 by 30.
  HRESULT GetBandInfo(std::uint32_t band_id, band::BandViewMode, band::BandInfo* info) override {
    if (!info) return platform::com::E_INVALIDARG;
    // Kept for the Grow button, which names the band by this id when it reports a new size.
    band_id_ = band_id;
    if (info->mask & band::band_info_mask::kMinSize)
      info->min_size = {test_band::kMinWidth, test_band::kHeight};
    if (info->mask & band::band_info_mask::kActual) info->actual = {width_, test_band::kHeight};
    if (info->mask & band::band_info_mask::kModeFlags) {
      // Added with |= so that flags already in the caller's struct survive.
      info->mode_flags |= band::band_mode::kUseChevron;
    }
    return S_OK;
  }

  // InputObject.
  HRESULT UIActivateIO(bool activate, const band::InputMessage*) override {
    // Only activation moves the focus, and it goes to the text field. Deactivation succeeds
    // without doing anything.
    if (activate && field_) field_->setFocus(Qt::TabFocusReason);
    return S_OK;
  }
  HRESULT HasFocusIO() override {
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf does not count a widget as its own ancestor, so the focus must be on a child
    // such as the field or the button. S_FALSE is a success code too, so callers have to compare
    // with S_OK.
    return focus && window_ && window_->isAncestorOf(focus) ? S_OK : S_FALSE;
  }
  HRESULT TranslateAcceleratorIO(const band::InputMessage& message) override {
    if (message.message == band::input_message::kKeyDown &&
        message.key == platform::ui::key::kF1 + 1) {
      test_band::Record("key F2");
      if (label_) label_->setText("F2 pressed");
      return S_OK;
    }
    // Also one of the browser's keys: while the band has the focus, the band's wins.
    if (message.message == band::input_message::kKeyDown && message.key == 'F' && message.ctrl) {
      test_band::Record("key Ctrl+F");
      return S_OK;
    }
    // Any other key is reported as not handled, which leaves it to the caller.
    return S_FALSE;
  }

  // ObjectWithSite.
  HRESULT SetSite(platform::com::Unknown* site) override {
    // Lets go of the former site first, so that moving from one site to another never leaves the
    // band subscribed to two browsers.
    Detach();
    if (!site) {
      test_band::Record("detached");
      return S_OK;
    }
    site_ = ComPtr<platform::com::Unknown>(site);
    auto ole_window = site_.As<band::OleWindow>();
    auto input_site = site_.As<band::InputObjectSite>();
    auto commands = site_.As<band::CommandTarget>();
    platform::browser::WindowHandle host = platform::browser::WindowHandle::kNone;
    // A usable site must offer a window to be the parent, an input site for focus reports and a
    // command target for size changes. The two members for the latter are set only after this
    // check, so a refused site leaves nothing behind.
    if (!ole_window || platform::com::Failed(ole_window->GetWindow(&host)) ||
        host == platform::browser::WindowHandle::kNone || !input_site || !commands) {
      test_band::Record("refused site");
      site_ = nullptr;
      return platform::com::E_FAIL;
    }
    input_site_ = input_site;
    commands_ = commands;
    // The browser is optional: without one the band still attaches and builds its window, logs
    // "browser=no" and gets no browser events.
    if (auto provider = site_.As<band::ServiceProvider>()) {
      provider->QueryService(band::kWebBrowserAppService, platform::browser::WebBrowser::kIid,
                             browser_.put_void());
    }
    // The cookie identifies this subscription and is needed to end it in OnQuit or Detach.
    if (browser_) browser_->Advise(this, &cookie_);
    test_band::Record(std::string("attached browser=") + (browser_ ? "yes" : "no"));
    BuildWindow(static_cast<platform::ui::WindowHandle>(static_cast<std::uintptr_t>(host)));
    return S_OK;
  }
  HRESULT GetSite(const platform::com::Guid& iid, void** out) override {
    if (!out) return platform::com::E_POINTER;
    *out = nullptr;
    // The out pointer is cleared first, so a caller without a site gets null along with the
    // failure.
    return site_ ? site_->QueryInterface(iid, out) : platform::com::E_FAIL;
  }

  // PersistStream: nothing kept.
  HRESULT GetClassID(platform::com::Guid* clsid) override {
    if (!clsid) return platform::com::E_POINTER;
    *clsid = test_band::kTestBandClsid;
    return S_OK;
  }
  // S_FALSE means unchanged: the band has no state to save, so Load and Save succeed without
  // touching their arguments.
  HRESULT IsDirty() override { return S_FALSE; }
  HRESULT Load(std::string_view) override { return S_OK; }
  HRESULT Save(std::string*, bool) override { return S_OK; }
  HRESULT GetSizeMax(std::uint64_t*) override { return platform::com::E_NOTIMPL; }

  // CommandTarget.
  HRESULT QueryStatus(const platform::com::Guid*, std::span<band::CommandStatus>) override {
    return S_OK;
  }
  // The band takes no commands. It only sends them, through commands_ to its site.
  HRESULT Exec(const platform::com::Guid*, std::uint32_t, std::uint32_t, const band::CommandArg*,
               band::CommandArg*) override {
    return platform::com::E_FAIL;
  }

  // WebBrowserEvents.
  void DownloadComplete() override {}
  // Only logs the address. The cancel flag is left alone, so the navigation goes ahead.
  void BeforeNavigate2(platform::browser::WebBrowser*, std::string_view url, bool*) override {
    test_band::Record("before-navigate " + std::string(url));
  }
  void NewWindow2(const platform::browser::NewWindowInfo& info, bool* cancel) override {
    *cancel = true;
    test_band::Record("refused-window " + info.url);
  }
  void NavigateComplete2(platform::browser::WebBrowser*, std::string_view) override {}
  void OnQuit() override {
    test_band::Record("quit");
    // Ends the subscription while the browser is quitting. The zeroed cookie keeps a later Detach
    // from ending it a second time.
    if (browser_ && cookie_) browser_->Unadvise(cookie_);
    cookie_ = 0;
  }
  void DocumentComplete(platform::browser::WebBrowser* frame, std::string_view url) override {
    // Documents finished in subframes arrive with a different browser object, so only the
    // top-level page is logged.
    if (browser_ && frame == browser_.get())
      test_band::Record("document-complete " + std::string(url));
  }

  void FocusChanged(bool has_focus) {
    test_band::Record(has_focus ? "focus in" : "focus out");
    // The band has several interface bases, so the cast settles which one stands for it. After a
    // detach there is no input site and the change is only logged.
    if (input_site_) input_site_->OnFocusChangeIS(static_cast<band::DeskBand*>(this), has_focus);
  }

 private:
  // The band's window is a window of the window system, a child of the site's window, as the
  // toolbar's is; its contents are plain Qt widgets.
  void BuildWindow(platform::ui::WindowHandle host) {
    // A band that gets a new site while its window still exists keeps that window and its
    // contents, such as a changed label.
    if (platform::ui::IsWindow(root_)) return;
    platform::ui::WindowSpec spec;
    spec.parent = platform::ui::FindWindow(host);
    spec.visibility = platform::ui::Visibility::kHidden;
    platform::ui::Window* root = platform::ui::CreateWindow(spec);
    // Both forms are kept: the handle for the window system's calls, the widget for Qt's.
    root_ = root->handle();
    window_ = root->widget();
    window_->setObjectName("TestBandWindow");
    auto* layout = new QHBoxLayout(window_);
    layout->setContentsMargins(2, 2, 2, 2);
    label_ = new QLabel("Test band", window_);
    label_->setObjectName("TestBandLabel");
    auto* button = new QPushButton("Grow", window_);
    button->setObjectName("TestBandButton");
    field_ = new QLineEdit(window_);
    field_->setObjectName("TestBandField");
    // The filter belongs to the band, not to the field, and sees the field's events before the
    // field does.
    field_->installEventFilter(&watcher_);
    layout->addWidget(label_);
    layout->addWidget(button);
    // The stretch of 1 gives the field the width that Grow adds, while the label and button keep
    // theirs.
    layout->addWidget(field_, 1);
    // The lambda uses the band through this, so the button must not outlive it; the band's
    // destructor takes the window down.
    QObject::connect(button, &QPushButton::clicked, [this] {
      width_ += test_band::kGrowBy;
      test_band::Record("grow " + std::to_string(width_));
      if (commands_) {
        const auto id = band::CommandArg::Int32(static_cast<std::int32_t>(band_id_));
        // Tells the site that this band's info changed, so that it can ask GetBandInfo for the new
        // width. The first press logs "grow 520" before this call.
        commands_->Exec(&band::kDeskBandCommandGroup, band::kBandInfoChanged, 0, &id, nullptr);
      }
    });
  }
  void Detach() {
    // Has to come before browser_ is cleared, since the browser is what ends the subscription.
    // With no browser or a zero cookie it is skipped, so Detach can run on a band that was never
    // attached.
    if (browser_ && cookie_) browser_->Unadvise(cookie_);
    cookie_ = 0;
    browser_ = nullptr;
    input_site_ = nullptr;
    commands_ = nullptr;
    site_ = nullptr;
  }

  FocusWatcher watcher_;
  ComPtr<platform::com::Unknown> site_;
  ComPtr<band::InputObjectSite> input_site_;
  ComPtr<band::CommandTarget> commands_;
  ComPtr<platform::browser::WebBrowser> browser_;
  std::uint32_t cookie_ = 0;
  std::uint32_t band_id_ = 0;
  int width_ = test_band::kActualWidth;
  platform::ui::WindowHandle root_ = platform::ui::WindowHandle::kNone;
  // Becomes null by itself when the widget is deleted, for instance together with its parent.
  QPointer<QWidget> window_;
  // The label and the field are children of window_, which owns and deletes them.
  QLabel* label_ = nullptr;
  QLineEdit* field_ = nullptr;
};

bool FocusWatcher::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::FocusIn) owner_.FocusChanged(true);
  if (event->type() == QEvent::FocusOut) owner_.FocusChanged(false);
  // False lets the field go on to handle the event; true would swallow its focus changes.
  return false;
}

// One server for the module's two classes; the exported functions below all work through it.
platform::com::ModuleServer g_server(
    {platform::com::ServeClass<TestBand>(test_band::kTestBandClsid, "Test Band"),
     platform::com::ServeClass<test_band::TestHelper>(test_band::kTestHelperClsid, "Test Helper")});

}  // namespace

extern "C" HRESULT DllGetClassObject(const platform::com::Guid& clsid,
                                     const platform::com::Guid& iid, void** out) {
  return g_server.GetClassObject(clsid, iid, out);
}
extern "C" HRESULT DllCanUnloadNow() {
  return g_server.CanUnloadNow();
}
// Registers the classes first, then lists the band and the helper for the browser. The first
// failure is returned at once, and the steps already done stay until DllUnregisterServer removes
// them.
extern "C" HRESULT DllRegisterServer() {
  const HRESULT hr = g_server.RegisterServer(&g_server);
  if (platform::com::Failed(hr)) return hr;
  auto key =
      platform::registry::Key::Create(platform::registry::Hive::kLocalMachine,
                                      band::kToolbarListKey, platform::registry::Access::kSetValue);
  if (!key) return platform::com::HResultFromError(key.code());
  // A toolbar is listed as a value named by its class id, in a key shared with other toolbars.
  const auto written =
      key->WriteString(platform::com::FormatGuid(test_band::kTestBandClsid), "TestBand");
  if (!written.ok()) return platform::com::HResultFromError(written.code());
  // A helper is listed as a subkey named by its class id. The key's existence is the entry, so no
  // value is written.
  auto helper =
      platform::registry::Key::Create(platform::registry::Hive::kLocalMachine,
                                      std::string(band::kHelperObjectsKey) + "\\" +
                                          platform::com::FormatGuid(test_band::kTestHelperClsid),
                                      platform::registry::Access::kSetValue);
  return helper ? S_OK : platform::com::HResultFromError(helper.code());
}
// Mirrors registration: the band's value and the helper's subkey go, while the shared keys stay. A
// key that can't be opened is skipped and failed deletions are ignored, so the classes are
// unregistered in any case and that result is returned.
extern "C" HRESULT DllUnregisterServer() {
  if (auto key = platform::registry::Key::Open(platform::registry::Hive::kLocalMachine,
                                               band::kToolbarListKey,
                                               platform::registry::Access::kSetValue)) {
    (void)key->DeleteValue(platform::com::FormatGuid(test_band::kTestBandClsid));
  }
  if (auto key = platform::registry::Key::Open(platform::registry::Hive::kLocalMachine,
                                               band::kHelperObjectsKey,
                                               platform::registry::Access::kSetValue)) {
    (void)key->DeleteTree(platform::com::FormatGuid(test_band::kTestHelperClsid));
  }
  return g_server.UnregisterServer();
}
