#pragma once

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::employee_scanner {

// The scanner page under its route, with a new container per page and its services built from
// the locator: the clock and timers, the signed-address use case, the scanner probe, the in-app
// web page on the backend's hosts and the beep. Needs the scanner area, scanning, networking
// and time registered.
void registerEmployeeScannerPages(Navigator& navigator, ServiceLocator& sl);

} // namespace tavrin::employee_scanner
