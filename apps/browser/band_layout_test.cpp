/*
 * Checks LayoutBands on plain numbers, with no widgets or COM objects: how bands share a row, what
 * starts a new one, when a chevron appears and what hidden or sizeless bands do. The Band helper
 * builds the inputs, and the expected values follow from the width passed to each call.
 */
#include "apps/browser/band_layout.h"

#include <gtest/gtest.h>

namespace ostrin_browser {
namespace {

namespace band = platform::browser::band;

// Minimum and actual size get the same height, so `height` alone decides what the band adds to its
// row.
BandLayoutInput Band(int min_width, int actual_width, std::uint32_t flags = 0, int height = 22) {
  BandLayoutInput input;
  input.info.min_size = {min_width, height};
  input.info.actual = {actual_width, height};
  input.info.mode_flags = flags;
  return input;
}

TEST(LayoutBands, PlacesBandsSideBySideAndGivesTheLastTheRestOfTheRow) {
  // The second band needs 50 beside the 300 already used, so it fits and then takes the remaining
  // 700.
  const BandLayout layout = LayoutBands({Band(100, 300), Band(50, 200, 0, 30)}, 1000);
  ASSERT_EQ(layout.bands.size(), 2u);
  EXPECT_EQ(layout.bands[0].x, 0);
  EXPECT_EQ(layout.bands[0].width, 300);
  EXPECT_EQ(layout.bands[1].x, 300);
  EXPECT_EQ(layout.bands[1].width, 700);
  EXPECT_EQ(layout.bands[0].height, 30);  // the row's highest band
  EXPECT_EQ(layout.height, 30);
  EXPECT_FALSE(layout.bands[0].chevron);
}

TEST(LayoutBands, BreakFlagStartsARowOfItsOwn) {
  const BandLayout layout =
      LayoutBands({Band(100, 200), Band(100, 200, band::band_mode::kBreak), Band(100, 200)}, 1000);
  EXPECT_EQ(layout.bands[0].row, 0);
  EXPECT_EQ(layout.bands[0].width, 1000);
  EXPECT_EQ(layout.bands[1].row, 1);
  EXPECT_EQ(layout.bands[1].y, 22);
  // The break applies only before its band: the third one needs 100 beside 200 used and joins the
  // same row.
  EXPECT_EQ(layout.bands[2].row, 1);
  EXPECT_EQ(layout.height, 44);
  // A break on the first band makes no empty row above it.
  const BandLayout first = LayoutBands({Band(100, 200, band::band_mode::kBreak)}, 500);
  EXPECT_EQ(first.bands[0].y, 0);
  EXPECT_EQ(first.height, 22);
}

TEST(LayoutBands, WrapsWhenTheMinimumDoesNotFitAndShowsTheChevronWhenNarrowed) {
  const auto chevron = band::band_mode::kUseChevron;
  // 350 wanted plus a minimum of 200 exceeds 400, so the second band wraps and each is the last of
  // its row.
  BandLayout layout = LayoutBands({Band(100, 350, chevron), Band(200, 300, chevron)}, 400);
  EXPECT_EQ(layout.bands[0].row, 0);
  EXPECT_EQ(layout.bands[0].width, 400);  // alone in its row: all of it, chevron not needed
  EXPECT_FALSE(layout.bands[0].chevron);
  EXPECT_EQ(layout.bands[1].row, 1);
  EXPECT_EQ(layout.bands[1].width, 400);

  layout = LayoutBands({Band(100, 600, chevron)}, 400);
  EXPECT_EQ(layout.bands[0].width, 400);
  EXPECT_TRUE(layout.bands[0].chevron);
  layout = LayoutBands({Band(100, 600)}, 400);  // narrowed, but asked for no chevron
  EXPECT_FALSE(layout.bands[0].chevron);
}

TEST(LayoutBands, HiddenBandsTakeNoRoomAndMissingHeightsGetTheDefault) {
  BandLayoutInput hidden = Band(100, 300);
  hidden.visible = false;
  // The hidden band wants 300, the whole width; x 0 for the next one shows that it was not
  // counted.
  const BandLayout layout = LayoutBands({hidden, Band(0, 0, 0, 0)}, 300);
  EXPECT_FALSE(layout.bands[0].visible);
  EXPECT_TRUE(layout.bands[1].visible);
  EXPECT_EQ(layout.bands[1].x, 0);
  EXPECT_EQ(layout.bands[1].height, kDefaultBandHeight);
  EXPECT_EQ(LayoutBands({}, 300).height, 0);
}

}  // namespace
}  // namespace ostrin_browser
