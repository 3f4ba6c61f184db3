#pragma once

#include "config/menu_item.h"

// The command identifier of a brand address item (a MenuItem that opens its url). Items are
// numbered from 12000 as menus are first built and keep their number for the life of the
// process, so every window and every rebuilt menu uses the same one, and no two items share one
// whichever window numbers them first. The brand's items are shared and read-only, so the
// numbers are kept here rather than in the items. Any thread.
int AddressItemId(const MenuItem& item);
