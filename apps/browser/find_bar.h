#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QWebEngineView;
class QWebEngineFindTextResult;

namespace ostrin_browser {

// The find bar under the page: the engine's find in page as the user types, with "N of M",
// "No matches" and a note when the search wrapped past the end (or the start, going back).
// Enter or Next finds the next match, Shift+Enter or Previous the one before, Esc or Close
// hides the bar and clears the marks. GUI thread only.
class FindBar : public QWidget {
  Q_OBJECT

 public:
  FindBar(QWebEngineView* view, QWidget* parent);

  // Shows the bar with its field focused and its text selected, so typing replaces it.
  void Open();
  void Close();
  void FindNext(bool backward);

  QLineEdit* field() const { return field_; }
  QString result_text() const { return result_->text(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Find(bool backward, bool again);
  void ShowResult(const QWebEngineFindTextResult& result, bool backward, bool again);

  QPointer<QWebEngineView> view_;
  QLineEdit* field_ = nullptr;
  QLabel* result_ = nullptr;
  int last_active_ = 0;
  int generation_ = 0;
};

}  // namespace ostrin_browser
