#pragma once

class PopupBlockerUi;

// What the page sinks of one band learn from the user and share with the band. The band and
// every sink hold it by shared_ptr, so a sink that a page keeps after the band has gone (a
// detach the page did not answer) still writes into live memory. One thread: the browser
// window's.
struct PageInput {
  // The user has just done something on the page that may legitimately open a window.
  bool UserAction = false;
  // Null while no one shows the blocker; the band clears it before it goes.
  PopupBlockerUi* ui = nullptr;
};
