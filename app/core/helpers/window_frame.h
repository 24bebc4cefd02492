#pragma once

#include <QRect>
#include <QSize>

#include <algorithm>

namespace tavrin {

// `preferred` made to fit `available` (the screen without its panels), centred in it. Header
// only: the host sizes its window with it before the application library is loaded.
[[nodiscard]] inline QSize fitWithin(QSize preferred, const QRect& available)
{
    if (!available.isValid())
        return preferred;
    return preferred.boundedTo(available.size());
}

[[nodiscard]] inline QRect fittedFrame(QSize preferred, const QRect& available)
{
    QRect frame(QPoint(0, 0), fitWithin(preferred, available));
    if (!available.isValid())
        return frame;
    frame.moveCenter(available.center());
    // Keep the top-left corner (and so the title bar) on the screen.
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame;
}

} // namespace tavrin
