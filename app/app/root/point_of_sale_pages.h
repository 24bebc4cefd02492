#pragma once

namespace tavrin {

class Navigator;

// Every page of the point of sale under its route: the till, the order history and details,
// and the customers. The page table calls it once, as it adds every other area's pages.
void registerPointOfSalePages(Navigator& navigator);

} // namespace tavrin
