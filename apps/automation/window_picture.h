#pragma once

#include <QImage>

class QWidget;

namespace ostrin_automation {

// A picture of `window` as a person sees it: a grab leaves out an open popup menu, which is a
// window of its own, so it is drawn in at its place.
QImage GrabWithPopup(QWidget& window);

}  // namespace ostrin_automation
