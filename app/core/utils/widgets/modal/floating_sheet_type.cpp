/*
 * Works out a centred sheet rectangle from the wanted size, a width range and a height cap.
 */
#include "core/utils/widgets/modal/floating_sheet_type.h"

#include <algorithm>
#include <cmath>

namespace tavrin::ui {

double FloatingBottomSheetType::minWidth() const { return exactWidth ? width : kMinWidth; }

// Never below minWidth(), as std::clamp in layoutModal() requires.
double FloatingBottomSheetType::maxWidth() const { return exactWidth ? width : std::max(kMinWidth, width); }

int FloatingBottomSheetType::maxHeight(const QSize& available) const
{
    return static_cast<int>(std::floor(available.height() * kMaxHeightFraction));
}

QRect FloatingBottomSheetType::layoutModal(const QSize& available, const QSize& wanted) const
{
    const int w = static_cast<int>(std::lround(std::clamp<double>(wanted.width(), minWidth(), maxWidth())));
    const int h = std::min(wanted.height(), maxHeight(available));
    // Width 800, not exact, in 1000 by 800: wanted 900 by 700 becomes 800 by 640 at (100, 80).
    return {(available.width() - w) / 2, (available.height() - h) / 2, w, h};
}

} // namespace tavrin::ui
