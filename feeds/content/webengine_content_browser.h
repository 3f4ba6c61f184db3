#pragma once

// Makes content controls from web engine browsers from now on (InstallContentBrowserFactory with
// the platform's hosted browser). Called by the module when a band starts; again is harmless.
// GUI thread.
void InstallWebEngineContentControls();
