/*
 * Adds the point of sale's pages to the navigator by calling each group's own registration
 * function.
 */
#include "app/root/point_of_sale_pages.h"

#include "app/root/closing_pages.h"
#include "app/root/pos_screens_pages.h"
#include "app/root/till_page.h"

namespace tavrin {

void registerPointOfSalePages(Navigator& navigator)
{
    registerTillPage(navigator);
    registerOrderHistoryPages(navigator);
    registerPosScreenPages(navigator);
}

} // namespace tavrin
