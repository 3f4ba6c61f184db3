#pragma once

#include "platform/com/guid.h"

namespace test_band {

// The class of the band that the browser's end-to-end tests register.
inline constexpr platform::com::Guid kTestBandClsid =
    platform::com::MakeGuid("8742EB07-854D-4889-994F-A83A48034E30");

// The helper object the same module serves and registers.
inline constexpr platform::com::Guid kTestHelperClsid =
    platform::com::MakeGuid("7B0D2C61-3E58-4F4A-8A1D-5C2E9F0B6A47");

// The band's record of what it saw, one line per observation:
// <UserDataDir()>/ostrin-test-band/events.log
inline constexpr char kLogFolder[] = "ostrin-test-band";
inline constexpr char kLogName[] = "events.log";

// The band's widths: at rest, and added by each press of its button.
inline constexpr int kMinWidth = 160;
inline constexpr int kActualWidth = 320;
inline constexpr int kGrowBy = 200;
inline constexpr int kHeight = 30;

}  // namespace test_band
