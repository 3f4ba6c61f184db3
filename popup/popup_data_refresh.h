#pragma once

class BrandConfiguration;
class PopupLists;

// Brings `lists` up to date with the registry: takes the brand's default allow list (the brand
// configuration must have been read), reloads both site lists and the blocked count. What band
// creation, the toolbar's rebuild and the popup blocker notice do. Any thread.
void RefreshPopupLists(PopupLists& lists, const BrandConfiguration& brand);

// RefreshPopupLists(ProcessPopupLists(), ProcessBrandConfiguration()).
void RefreshProcessPopupLists();
