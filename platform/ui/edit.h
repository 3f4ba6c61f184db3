#pragma once

#include <cstddef>
#include <optional>

#include "platform/ui/window.h"

namespace platform::ui {

struct EditStyle {
  bool digits_only = false;  // only the characters 0-9 can be typed or pasted
  bool read_only = false;
  bool password = false;
  std::size_t limit = 0;  // most characters (0 = no limit)
};

// A single-line text box. Text changes (typed or set) send kCommand kEditChange to the parent;
// focus changes send kEditSetFocus and kEditKillFocus. Key messages reach the window's handlers
// first (msg::kKeyDown, kKeyUp); a key a handler answers is not given to the text box.
class Edit : public Window {
 public:
  static Edit* Create(const WindowSpec& spec, const EditStyle& style = {});

  void SetText(std::string_view text) override;
  std::string Text() const override;
  void SetLimit(std::size_t limit);  // 0 = none; longer text is cut to it
  std::size_t Limit() const;
  void SetTextColor(Color color);

  // Selection by character index; end -1 means to the end.
  void SetSelection(int start, int end);
  struct Selection {
    int start = 0;
    int end = 0;
  };
  Selection GetSelection() const;
  void ReplaceSelection(std::string_view text);
  void Copy();
  void Cut();
  void Paste();

 protected:
  MessageResult DefaultProcessing(const Message& message) override;

 private:
  Edit(const WindowSpec& spec, QWidget* widget);
  void AttachSignals();
};

}  // namespace platform::ui
