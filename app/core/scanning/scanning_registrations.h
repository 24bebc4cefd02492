#pragma once

#include "core/scanning/data/hardware_scanner_probe.h"

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::scanning {

// Scanning's services: the probe that names an attached USB scanner through the host's device
// channel (none where the app runs without a host), and the camera reader, a new one for each
// screen that asks, timed by the locator's clock.
void registerScanning(ServiceLocator& sl, HardwareScannerProbe::Invoke hostDevice);

} // namespace tavrin::scanning
