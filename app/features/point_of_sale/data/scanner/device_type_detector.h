#pragma once

#include <QSizeF>

#include <optional>

namespace tavrin::pos {

// Whether this device is a tablet, from the main view's size in logical points, decided once at
// start-up: the root chooses its layout scaling reference from it.
class DeviceTypeDetector {
public:
    // A shortest side of at least 600 and below 1024 is a tablet. Without a main view (none) the
    // flag stays as it was.
    static void detectFormFactor(std::optional<QSizeF> mainViewSize);
    // The primary screen's available size stands for the main view.
    static void detectFormFactor();
    [[nodiscard]] static bool cachedIsTablet() { return s_isTablet; }

private:
    static inline bool s_isTablet = false;
};

} // namespace tavrin::pos
