#include "apps/browser/window_geometry.h"

#include <gtest/gtest.h>

namespace ostrin_browser {
namespace {

TEST(WindowGeometry, TheRequestFitsIntoTheScreen) {
  const QRect screen(0, 0, 1280, 800);
  const QMargins chrome(0, 60, 0, 20);  // bars above the page, the status bar below
  const QRect current(10, 10, 1024, 720);
  struct Case {
    const char* name;
    QRect asked;
    QRect placed;
  } cases[] = {
      {"as asked", QRect(50, 60, 400, 300), QRect(50, 60, 400, 380)},
      {"larger than the screen", QRect(0, 0, 5000, 4000), QRect(0, 0, 1280, 800)},
      {"beyond the right and bottom edges", QRect(1200, 700, 400, 300), QRect(880, 420, 400, 380)},
      {"before the left and top edges", QRect(-500, -300, 400, 300), QRect(0, 0, 400, 380)},
      {"smaller than a page can be", QRect(50, 60, 10, 5), QRect(50, 60, 100, 180)},
      {"a place without a size", QRect(30, 40, 0, 0), QRect(30, 40, 1024, 720)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitRequestedGeometry(c.asked, chrome, screen, current), c.placed) << c.name;
  }
  // A screen that does not start at the origin (the second of two side by side).
  EXPECT_EQ(FitRequestedGeometry(QRect(0, 0, 400, 300), chrome, QRect(1280, 0, 1024, 768), current),
            QRect(1280, 0, 400, 380));
}

}  // namespace
}  // namespace ostrin_browser
