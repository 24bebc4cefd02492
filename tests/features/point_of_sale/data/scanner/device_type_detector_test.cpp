/*
 * Feeds screen sizes to DeviceTypeDetector and reads the verdict back from its cache, which is
 * static and so carries over from one call to the next.
 */
#include "features/point_of_sale/data/scanner/device_type_detector.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

TEST(DeviceTypeDetector, ATabletHasItsShortestSideFrom600UpToButNot1024)
{
    const std::vector<std::pair<QSizeF, bool>> cases{{{820, 1180}, true},  {{1180, 820}, true}, {{600, 900}, true},
                                                     {{599.5, 900}, false}, {{1024, 1366}, false}, {{1023, 1366}, true},
                                                     {{1920, 1080}, false}, {{390, 844}, false}};
    for (const auto& [size, tablet] : cases) {
        DeviceTypeDetector::detectFormFactor(size);
        EXPECT_EQ(DeviceTypeDetector::cachedIsTablet(), tablet) << size.width() << "x" << size.height();
    }
    // Sets true first, as the loop ended on false; otherwise a call that cleared the cache would
    // go unseen.
    DeviceTypeDetector::detectFormFactor(QSizeF(820, 1180));
    DeviceTypeDetector::detectFormFactor(std::nullopt); // no main view: left as it was
    EXPECT_TRUE(DeviceTypeDetector::cachedIsTablet());
    DeviceTypeDetector::detectFormFactor(QSizeF(1920, 1080));
}

} // namespace
} // namespace tavrin::pos
