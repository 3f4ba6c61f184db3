#pragma once

#include <string>

#include "config/content_button.h"
#include "feeds/download/download_file.h"

class BrandConfiguration;
struct Options;

// Whether a browser-style content button shows a page in a hosted control: only while it is
// shown, and then the ticker only while TickerAsButtonOnly is off, the weather button only with
// a zip code, the horoscope button only with both a birth month and a birth day. Pure.
bool HostsContentControl(const ContentButton& button, const Options& options);

// How a content button's page is found when the system is offline or online.
enum class NetworkState { kOnline, kOffline };

// The address a hosted control of a content button other than the ticker navigates to:
//  - offline with an `offline` page configured: that page (a full path);
//  - with cachelocal: the local page (cachefilename in the user data folder) as a file://
//    address, after making sure the page exists (PublishContentFile when it does not); content
//    not cached yet is queued for the download worker and the page shows the stand-in until it
//    arrives (QueuedCacheFile, without feed validation);
//  - else buttoncontenturl with the placeholders filled.
// `context` publishes the stand-in and fills the placeholders. Never waits on the network; file
// work only. Window thread.
std::string ContentPageAddress(const ContentButton& button, const BrandConfiguration& brand,
                               const Options& options, NetworkState network,
                               const DownloadContext& context);

// "file://" followed by an absolute local path.
std::string FileAddress(const std::string& path);
