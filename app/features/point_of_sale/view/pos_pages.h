#pragma once

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::pos {

// Every page of the point of sale under its route, with its screens' environments built from the
// locator: the till (its payment, close-session flow, scanner, customer and note sheets), the
// order history and details, the customers and the camera scanner. What the till takes from the
// sync engine comes in as the slice's `PosSyncActions`.
void registerPointOfSalePages(Navigator& navigator, ServiceLocator& sl);

} // namespace tavrin::pos
