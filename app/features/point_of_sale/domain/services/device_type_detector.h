#pragma once

#include <QSizeF>

namespace tavrin::pos {

// The start-up form-factor probe: whether the main view's shortest side is tablet-sized. Set
// once, before the first screen is built; resizing later changes nothing.
class DeviceTypeDetector {
public:
    [[nodiscard]] static bool cachedIsTablet() { return s_isTablet; }
    // Reads the first top-level window; without one the flag stays as it was.
    static void detectFormFactor();
    // A logical size whose shortest side is at least 600 and below 1024.
    [[nodiscard]] static bool isTabletSize(const QSizeF& logical);
    // For the probe and its tests: the flag from a logical size.
    static void detectFrom(const QSizeF& logical) { s_isTablet = isTabletSize(logical); }

private:
    static inline bool s_isTablet = false;
};

} // namespace tavrin::pos
