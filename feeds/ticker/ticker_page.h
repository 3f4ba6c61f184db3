#pragma once

#include <string>
#include <string_view>

#include "feeds/download/download_file.h"

class BrandConfiguration;
struct Options;

// The delay the ticker page scrolls by (larger is slower): horizontal 60/40/15 and vertical
// 350/200/80 for speed slow/medium/fast; 0 for any other speed or direction. Pure.
int TickerScrollDelay(unsigned speed, unsigned direction);

// The query the ticker page reads: "stop=true" while TickerScrollingEnabled is off, else
// "scrolldelay=<delay>&" then "scrolldir=hor" (horizontal) or "scrolldir=vert" (vertical) and, when
// `image` is not empty, "&image=<image>". Pure.
std::string TickerPageQuery(const Options& options, std::string_view image);

// The address the ticker control navigates to: the ticker button's cachefilename in the user
// data folder as a file:// address with the query above (the image is the selected brand feed's).
// Before answering, the page is made from the selected feed's cache when it does not exist; a
// feed not cached yet is queued for the download worker (with feed validation) and the page
// shows the stand-in until it arrives (QueuedCacheFile, publishing through `context`). Never
// waits on the network; window thread.
std::string TickerPageAddress(const BrandConfiguration& brand, const Options& options,
                              const DownloadContext& context);

// The ticker button's width in pixels: 70 while scrolling is off, else 150 small, 400 large and
// 250 for medium or any other size. Pure.
int TickerWidth(const Options& options);
