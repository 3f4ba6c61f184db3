/*
 * Edits, the buttons and Enter all lead to Find, which asks the page asynchronously; ShowResult
 * then turns the answer into the label's text. Two counters link one search to the next:
 * generation_ tells whether an answer still belongs to the latest search, and last_active_
 * remembers the match number shown last, so that a wrap can be noticed. The view is held through a
 * guarded pointer and checked before use, since it may be gone before the bar.
 */
#include "apps/browser/find_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace ostrin_browser {

FindBar::FindBar(QWebEngineView* view, QWidget* parent) : QWidget(parent), view_(view) {
  setObjectName("FindBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(new QLabel("Find:", this));
  field_ = new QLineEdit(this);
  field_->setObjectName("FindField");
  field_->installEventFilter(this);
  layout->addWidget(field_);
  auto* previous = new QPushButton("Previous", this);
  previous->setObjectName("FindPrevious");
  auto* next = new QPushButton("Next", this);
  next->setObjectName("FindNext");
  auto* close = new QPushButton("Close", this);
  close->setObjectName("FindClose");
  for (QPushButton* button : {previous, next, close}) {
    // A click leaves the keyboard focus in the field, so Enter and Esc still reach eventFilter
    // afterwards.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
  }
  layout->addWidget(previous);
  layout->addWidget(next);
  result_ = new QLabel(this);
  result_->setObjectName("FindResult");
  layout->addWidget(result_, 1);
  layout->addWidget(close);
  // textEdited fires for the user's own edits only, not when code sets the text.
  connect(field_, &QLineEdit::textEdited, this, [this] { Find(false, false); });
  connect(next, &QPushButton::clicked, this, [this] { FindNext(false); });
  connect(previous, &QPushButton::clicked, this, [this] { FindNext(true); });
  connect(close, &QPushButton::clicked, this, &FindBar::Close);
  hide();
}

void FindBar::Open() {
  show();
  field_->setFocus(Qt::ShortcutFocusReason);
  field_->selectAll();
  // Close leaves the text in the field but clears the marks, so reopening has to search again.
  if (!field_->text().isEmpty()) Find(false, false);
}

void FindBar::Close() {
  // Makes an answer still on its way stale; otherwise it could refill the label cleared below.
  ++generation_;
  if (view_) view_->page()->findText(QString());
  result_->clear();
  hide();
  if (view_) view_->setFocus(Qt::OtherFocusReason);
}

void FindBar::FindNext(bool backward) {
  // With the bar hidden this only opens it, and Open itself searches for any text left in the
  // field.
  if (!isVisible()) return Open();
  Find(backward, true);
}

void FindBar::Find(bool backward, bool again) {
  if (!view_) return;
  const QString text = field_->text();
  // Counted up before the check for empty text, so emptying the field also discards a pending
  // answer.
  const int generation = ++generation_;
  if (text.isEmpty()) {
    view_->page()->findText(QString());
    result_->clear();
    last_active_ = 0;
    return;
  }
  QWebEnginePage::FindFlags flags;
  if (backward) flags |= QWebEnginePage::FindBackward;
  // The callback may run after the bar is destroyed; the guarded pointer is null by then.
  QPointer<FindBar> self(this);
  view_->page()->findText(text, flags,
                          [self, generation, backward, again](const QWebEngineFindTextResult& r) {
                            // An answer to a search that a later keystroke replaced is stale.
                            if (self && generation == self->generation_) {
                              self->ShowResult(r, backward, again);
                            }
                          });
}

void FindBar::ShowResult(const QWebEngineFindTextResult& result, bool backward, bool again) {
  const int total = result.numberOfMatches();
  const int active = result.activeMatch();
  if (total == 0) {
    result_->setText("No matches");
    last_active_ = 0;
    return;
  }
  // Going on from the last match to the first (or back from the first to the last) wrapped.
  const bool wrapped =
      again && last_active_ != 0 && (backward ? active > last_active_ : active < last_active_);
  QString text = QString("%1 of %2").arg(active).arg(total);
  // Going forward from match 5 of 5 to match 1 gives 1 < 5, so the note is added. With a single
  // match 1 < 1 is false and no note appears.
  if (wrapped) {
    text += backward ? " (passed the start, went on from the end)"
                     : " (passed the end, went on from the start)";
  }
  result_->setText(text);
  last_active_ = active;
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      Close();
      // Returning true consumes the key, so the line edit never handles it.
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      FindNext(key->modifiers().testFlag(Qt::ShiftModifier));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ostrin_browser
