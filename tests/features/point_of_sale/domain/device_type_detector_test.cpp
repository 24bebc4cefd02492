/*
 * Checks which window sizes count as a tablet, and that detectFrom stores the same answer in the
 * flag cachedIsTablet reads.
 */
#include "features/point_of_sale/domain/services/device_type_detector.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrin::pos {
namespace {

TEST(DeviceTypeDetector, OnlyAShortestSideFrom600To1023IsATablet)
{
    // The shorter side decides, whichever way round: 1440x900 counts by its 900. The upper bound
    // is open, so 1023.5 passes and 1024 does not, and a NaN side gives false.
    const std::pair<QSizeF, bool> cases[] = {
        {{800, 1280}, true},  {{1280, 800}, true}, {{1024, 1366}, false}, {{500, 900}, false},
        {{1440, 900}, true},  {{600, 600}, true},  {{1023.5, 2000}, true}, {{599.9, 800}, false},
        {{std::numeric_limits<double>::quiet_NaN(), 800}, false},
    };
    for (const auto& [size, tablet] : cases) {
        EXPECT_EQ(DeviceTypeDetector::isTabletSize(size), tablet) << size.width() << "x" << size.height();
        DeviceTypeDetector::detectFrom(size);
        EXPECT_EQ(DeviceTypeDetector::cachedIsTablet(), tablet);
    }
    // Without a window (a logic program has none) the flag stays as it was.
    DeviceTypeDetector::detectFrom({800, 1280});
    DeviceTypeDetector::detectFormFactor();
    EXPECT_TRUE(DeviceTypeDetector::cachedIsTablet());
}

} // namespace
} // namespace tavrin::pos
