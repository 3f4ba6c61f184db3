#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/file_dialog.h"
#include "platform/ui/geometry.h"
#include "platform/ui/image.h"
#include "platform/ui/message_box.h"

namespace platform::ui {

class Dialog;
class Menu;
class PropertySheet;
class Window;

// A popup menu being tracked, as the modal handler sees it.
class MenuTracking {
 public:
  virtual ~MenuTracking() = default;
  virtual const Menu& menu() const = 0;
  virtual std::uint32_t flags() const = 0;
  virtual Point point() const = 0;
  virtual Window& owner() const = 0;
  // Where the menu shows after alignment, in screen coordinates.
  virtual Rect PlacedRect() const = 0;
  // Reports the item as hovered to the owner (msg::kMenuSelect), as a resting pointer does.
  virtual void Hover(int id) = 0;
  // The menu as it looks on screen.
  virtual Image Render() const = 0;
};

// Answers every modal piece of user interface in place of a person. The default one shows the
// real user interface; tests install their own (SetModalHandler) and answer by control id,
// command id and path. Called on the GUI thread, inside the call that shows the piece.
class ModalHandler {
 public:
  virtual ~ModalHandler() = default;
  // The dialog is built and initialised. Operate its controls and press its buttons; the run
  // answers the result it ends with, or kIdCancel if it is still open when this returns.
  virtual void AnswerDialog(Dialog& dialog) = 0;
  // The sheet runs on its start page; as AnswerDialog, with Cancel for a sheet left open.
  virtual void AnswerPropertySheet(PropertySheet& sheet) = 0;
  virtual int AnswerMessageBox(const MessageBoxRequest& request) = 0;
  // The chosen command (0 for none).
  virtual int AnswerMenu(MenuTracking& tracking) = 0;
  virtual std::optional<std::string> AnswerFileOpen(const FileOpenRequest& request) = 0;
};

// Installs the handler for this process and answers the one it replaces; nullptr puts the real
// user interface back. GUI thread.
std::shared_ptr<ModalHandler> SetModalHandler(std::shared_ptr<ModalHandler> handler);
ModalHandler& CurrentModalHandler();

// A handler made of functions, for tests. Where a function is unset it answers as a person who
// leaves: the dialog and the sheet stay open (so they are cancelled), a message box gets its
// default answer, no menu item and no file are chosen.
class ScriptedModalHandler : public ModalHandler {
 public:
  std::function<void(Dialog&)> dialog;
  std::function<void(PropertySheet&)> sheet;
  std::function<int(const MessageBoxRequest&)> message_box;
  std::function<int(MenuTracking&)> menu;
  std::function<std::optional<std::string>(const FileOpenRequest&)> file_open;

  void AnswerDialog(Dialog& d) override;
  void AnswerPropertySheet(PropertySheet& s) override;
  int AnswerMessageBox(const MessageBoxRequest& request) override;
  int AnswerMenu(MenuTracking& tracking) override;
  std::optional<std::string> AnswerFileOpen(const FileOpenRequest& request) override;
};

// Installs a handler for the life of the object and puts the previous one back.
class ScopedModalHandler {
 public:
  explicit ScopedModalHandler(std::shared_ptr<ModalHandler> handler)
      : previous_(SetModalHandler(std::move(handler))) {}
  ~ScopedModalHandler() { SetModalHandler(previous_); }
  ScopedModalHandler(const ScopedModalHandler&) = delete;
  ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;

 private:
  std::shared_ptr<ModalHandler> previous_;
};

// The picture of a window as it is drawn now (for screenshots).
Image RenderWindow(const Window& window);
// The same at a screen scale (1.5, 2): the picture has the window's size times the scale, drawn
// as a screen at that scale shows it (text and sharp images at full resolution).
Image RenderWindow(const Window& window, double scale);

}  // namespace platform::ui
