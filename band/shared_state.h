#pragma once

// The process-wide start-up that every band construction runs (and unregistration, which needs
// the brand's settings): the options mutex, the birth month and day reset to 0 until the options
// load reads them again, the user data folder made and brought up to date from the common data
// folder, the brand configuration (read once per process), the user options, and the popup
// lists with the blocked count. A new browser window thereby sees what other windows saved.
//
// The update snooze is not read here: the update check reads it when a toolbar window asks it to
// start (the band's start_update_check hook), which follows the band's construction directly.
//
// Any thread; failures are silent (defaults and previous values stay).
void LoadSharedState();
