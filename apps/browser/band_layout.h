#pragma once

#include <cstdint>
#include <vector>

#include "platform/browser/band/band_info.h"

namespace ostrin_browser {

// What the container knows of one band when it lays them out: its last band info, and whether
// it is shown.
struct BandLayoutInput {
  platform::browser::band::BandInfo info;
  bool visible = true;
};

struct BandPlacement {
  bool visible = false;
  int row = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // The band got less than its actual width and asked for a chevron: the host shows one at
  // the band's right end, over the last kChevronWidth pixels of its room.
  bool chevron = false;
};

inline constexpr int kChevronWidth = 16;
// The height of a band that reports none.
inline constexpr int kDefaultBandHeight = 22;

struct BandLayout {
  std::vector<BandPlacement> bands;  // one per input, in input order
  int height = 0;                    // of all rows together
};

// Lays the visible bands out in rows across `width` pixels, in order. A band with the break
// flag starts a new row; a band whose minimum width does not fit beside the bands already in a
// row starts a new row too. Each band gets its actual width (at least its minimum), as far as
// the row has room; the last band of a row gets the rest of the row. A row is as high as its
// highest band (its minimum or actual height, kDefaultBandHeight when it reports neither).
BandLayout LayoutBands(const std::vector<BandLayoutInput>& bands, int width);

}  // namespace ostrin_browser
