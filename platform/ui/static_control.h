#pragma once

#include "platform/ui/image.h"
#include "platform/ui/window.h"

namespace platform::ui {

struct StaticStyle {
  enum class Align { kLeft, kCenter, kRight };
  Align align = Align::kLeft;
  bool no_prefix = false;  // "&" shown literally
  // Drawn as an etched line (vertical when narrower than tall) with the text over it.
  bool separator = false;
};

// A label, picture or separator line.
class Static : public Window {
 public:
  static Static* Create(const WindowSpec& spec, const StaticStyle& style = {});
  void SetText(std::string_view text) override;
  std::string Text() const override;
  void SetImage(const Image& image);
  const StaticStyle& style() const { return style_; }

 private:
  Static(const WindowSpec& spec, QWidget* widget, const StaticStyle& style);
  StaticStyle style_;
  std::string text_;
};

// A bar that shows progress between a minimum and a maximum.
class ProgressBar : public Window {
 public:
  static ProgressBar* Create(const WindowSpec& spec);
  void SetRange(int minimum, int maximum);
  void SetPosition(int position);  // kept within the range
  int Position() const;
  void Step(int by = 1);

 private:
  using Window::Window;
};

}  // namespace platform::ui
