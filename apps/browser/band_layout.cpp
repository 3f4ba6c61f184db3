/*
 * Computes band positions from sizes and flags alone, without touching widgets. SplitRows first
 * assigns the visible bands to rows by index, then LayoutBands walks each row from left to right
 * and stacks the rows downwards.
 */
#include "apps/browser/band_layout.h"

#include <algorithm>

namespace ostrin_browser {
namespace {

using platform::browser::band::band_mode::kBreak;
using platform::browser::band::band_mode::kUseChevron;

int MinWidth(const BandLayoutInput& band) {
  return std::max(0, band.info.min_size.x);
}

int WantedWidth(const BandLayoutInput& band) {
  return std::max(MinWidth(band), band.info.actual.x);
}

int Height(const BandLayoutInput& band) {
  const int height = std::max(band.info.min_size.y, band.info.actual.y);
  return height > 0 ? height : kDefaultBandHeight;
}

// Rows of band indexes.
std::vector<std::vector<std::size_t>> SplitRows(const std::vector<BandLayoutInput>& bands,
                                                int width) {
  std::vector<std::vector<std::size_t>> rows;
  int used = 0;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (!bands[i].visible) continue;
    const bool wants_break = (bands[i].info.mode_flags & kBreak) != 0;
    // Earlier bands count with their wanted width, the new one only with its minimum. At width
    // 400, a band wanting 350 followed by one with minimum 200 gives 550, so the second wraps.
    const bool overflows = used + MinWidth(bands[i]) > width;
    if (rows.empty() || ((wants_break || overflows) && !rows.back().empty())) {
      rows.emplace_back();
      used = 0;
    }
    rows.back().push_back(i);
    used += WantedWidth(bands[i]);
  }
  return rows;
}

}  // namespace

BandLayout LayoutBands(const std::vector<BandLayoutInput>& bands, int width) {
  BandLayout layout;
  // A hidden band is in no row and keeps this default placement, with visible false.
  layout.bands.resize(bands.size());
  width = std::max(0, width);
  int y = 0;
  const auto rows = SplitRows(bands, width);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    int row_height = 0;
    for (std::size_t index : rows[r]) row_height = std::max(row_height, Height(bands[index]));
    int x = 0;
    for (std::size_t k = 0; k < rows[r].size(); ++k) {
      const std::size_t index = rows[r][k];
      const bool last = k + 1 == rows[r].size();
      const int room = std::max(0, width - x);
      const int wanted = WantedWidth(bands[index]);
      BandPlacement& place = layout.bands[index];
      place.visible = true;
      place.row = static_cast<int>(r);
      place.x = x;
      place.y = y;
      // The row's width is the limit even for a minimum: a lone band with minimum 500 gets 400 in
      // a 400 pixel row.
      place.width = last ? room : std::min(wanted, room);
      place.height = row_height;
      place.chevron = (bands[index].info.mode_flags & kUseChevron) != 0 &&
                      place.width < bands[index].info.actual.x;
      x += place.width;
    }
    y += row_height;
  }
  layout.height = y;
  return layout;
}

}  // namespace ostrin_browser
