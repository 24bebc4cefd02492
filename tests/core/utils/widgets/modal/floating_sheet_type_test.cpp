// The floating sheet's size: exact widths, the 700 floor otherwise, 80 % of the height, centred.
#include "core/utils/widgets/modal/floating_sheet_type.h"

#include <gtest/gtest.h>

using tavrin::ui::FloatingBottomSheetType;

// An exact width ignores what the content wants. Otherwise the wanted width is held between 700
// and the type's width, and a type below 700 gives 700.
TEST(FloatingBottomSheetType, WidthsHeightAndPlace)
{
    const QSize window(1600, 1000);
    const struct {
        double width;
        bool exact;
        int wantedWidth;
        int laidOut;
    } rows[] = {
        {300, false, 100, 700},  {300, false, 900, 700}, {300, true, 900, 300},
        {1200, false, 900, 900}, {1200, false, 1500, 1200}, {672, true, 100, 672},
    };
    for (const auto& r : rows) {
        const QRect rect = FloatingBottomSheetType{r.width, r.exact}.layoutModal(window, {r.wantedWidth, 400});
        EXPECT_EQ(rect.width(), r.laidOut) << r.width << (r.exact ? " exact" : "");
        // QRect::center() rounds down: 700 wide in 1600 spans 450 to 1149, so its centre is 799,
        // one less than half the window.
        EXPECT_EQ(rect.center().x(), window.width() / 2 - (rect.width() % 2 ? 0 : 1)) << r.width;
    }
    const QRect tall = FloatingBottomSheetType{300, false}.layoutModal(window, {700, 5000});
    // 5000 is cut to 80 % of 1000, leaving 200 to share above and below.
    EXPECT_EQ(tall.height(), 800);
    EXPECT_EQ(tall.top(), 100);
}
