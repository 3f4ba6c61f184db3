/*
 * Builds label, picture, separator and progress-bar controls on top of QLabel and QProgressBar.
 * Each Create makes the Qt widget, wraps it in the control and registers it before showing it. The
 * later static_casts of widget() rely on the widget type chosen there. Static keeps the caller's
 * text in text_ and gives the widget only the form to be shown, so Text returns exactly what was
 * set.
 */
#include "platform/ui/static_control.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>

#include "platform/ui/image_data.h"
#include "platform/ui/mnemonic.h"
#include "platform/ui/qt_text.h"

namespace platform::ui {
namespace {

// A label that can also be drawn as an etched line with its text over the middle.
class Label final : public QLabel {
 public:
  bool separator = false;
  StaticStyle::Align align = StaticStyle::Align::kLeft;
  // Kept beside QLabel's own text because the separator branch of paintEvent draws by itself and
  // bypasses QLabel.
  QString line_text;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!separator) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // Narrower than tall means a vertical line, which carries no text. At width 2, x is 0: the
    // dark column is 0 and the light one 1.
    if (width() < height()) {
      const int x = width() / 2 - 1;
      painter.fillRect(x, 0, 1, height(), shadow);
      painter.fillRect(x + 1, 0, 1, height(), light);
      return;
    }
    const int y = height() / 2 - 1;
    painter.fillRect(0, y, width(), 1, shadow);
    painter.fillRect(0, y + 1, width(), 1, light);
    if (line_text.isEmpty()) return;
    QString shown = line_text;
    int flags = Qt::AlignVCenter;
    // The padding goes on the sides where the line runs on: both when centred, only the left when
    // right-aligned, only the right otherwise.
    if (align == StaticStyle::Align::kCenter) {
      shown = QStringLiteral("  ") + shown + QStringLiteral("  ");
      flags |= Qt::AlignHCenter;
    } else if (align == StaticStyle::Align::kRight) {
      shown = QStringLiteral("  ") + shown;
      flags |= Qt::AlignRight;
    } else {
      shown += QStringLiteral("  ");
      flags |= Qt::AlignLeft;
    }
    // The background fill must come after the line and before the text: it wipes the line where
    // the words go, which would otherwise run through them.
    QRect text_rect = painter.boundingRect(rect(), flags, shown);
    painter.fillRect(text_rect, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), flags, shown);
  }
};

Qt::Alignment AlignmentOf(StaticStyle::Align align) {
  switch (align) {
    case StaticStyle::Align::kCenter:
      return Qt::AlignHCenter | Qt::AlignTop;
    case StaticStyle::Align::kRight:
      return Qt::AlignRight | Qt::AlignTop;
    case StaticStyle::Align::kLeft:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

Static::Static(const WindowSpec& spec, QWidget* widget, const StaticStyle& style)
    : Window(spec, widget), style_(style) {}

Static* Static::Create(const WindowSpec& spec, const StaticStyle& style) {
  auto* label = new Label;
  label->separator = style.separator;
  label->align = style.align;
  label->setAlignment(AlignmentOf(style.align));
  label->setWordWrap(true);
  // Without this QLabel guesses the format, and text that looks like HTML would be rendered as
  // markup.
  label->setTextFormat(Qt::PlainText);
  auto* control = new Static(spec, label, style);
  Register(control);
  control->SetText(spec.text);
  if (spec.visibility == Visibility::kVisible) control->Show();
  return control;
}

void Static::SetText(std::string_view text) {
  text_ = std::string(text);
  const std::string shown = style_.no_prefix ? text_ : ParseMnemonic(text_).shown;
  auto* label = static_cast<Label*>(widget());
  label->line_text = ToQString(shown);
  label->setText(ToQString(shown));
}

std::string Static::Text() const {
  return text_;
}

// QLabel drops its text when given a pixmap, but text_ stays, so Text still returns the last text
// set.
void Static::SetImage(const Image& image) {
  static_cast<QLabel*>(widget())->setPixmap(QPixmap::fromImage(QImageOf(image)));
}

ProgressBar* ProgressBar::Create(const WindowSpec& spec) {
  auto* bar = new QProgressBar;
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  auto* control = new ProgressBar(spec, bar);
  Register(control);
  if (spec.visibility == Visibility::kVisible) control->Show();
  return control;
}

// A maximum below the minimum is raised to it: (10, 5) becomes the range 10 to 10.
void ProgressBar::SetRange(int minimum, int maximum) {
  static_cast<QProgressBar*>(widget())->setRange(minimum, std::max(minimum, maximum));
}

// QProgressBar ignores a value outside its range, so clamping is what makes 120 in 0 to 100 land
// on 100 instead of leaving the bar where it was.
void ProgressBar::SetPosition(int position) {
  auto* bar = static_cast<QProgressBar*>(widget());
  bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

int ProgressBar::Position() const {
  return static_cast<const QProgressBar*>(widget())->value();
}

// Stops at the ends without wrapping: from 95 in 0 to 100, a step of 10 gives 100.
void ProgressBar::Step(int by) {
  SetPosition(Position() + by);
}

}  // namespace platform::ui
