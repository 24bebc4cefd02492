#pragma once

namespace tavrin::employee_scanner {

enum class HapticImpact { medium, heavy };

// The device's vibration motor, as the scanner's feedback plays it.
class ScanHaptics {
public:
    virtual ~ScanHaptics() = default;
    virtual void impact(HapticImpact strength) = 0;
};

// Linux desktops have no vibration motor: every impact is dropped.
class NoScanHaptics final : public ScanHaptics {
public:
    void impact(HapticImpact) override {}
};

} // namespace tavrin::employee_scanner
