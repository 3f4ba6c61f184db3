/*
 * Feeds brand defaults and registry data into the lists.
 */
#include "popup/popup_data_refresh.h"

#include "config/brand_configuration.h"
#include "popup/popup_lists.h"

void RefreshPopupLists(PopupLists& lists, const BrandConfiguration& brand) {
  // Set before the reload, which merges the defaults held at that moment.
  lists.SetBrandDefaults(brand.brand_allow_list());
  lists.ReloadSiteLists();
  lists.LoadBlockedCount();
}

void RefreshProcessPopupLists() {
  RefreshPopupLists(ProcessPopupLists(), ProcessBrandConfiguration());
}
