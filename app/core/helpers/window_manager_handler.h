#pragma once

#include "core/helpers/window_frame.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <qcoro/qcorotask.h>

class QMainWindow;

namespace tavrin {

// Sets up the main window once per start: title bar, size limits, centring and title.
class WindowManagerHandler {
public:
    static constexpr QSize kInitialSize = kMainWindowInitialSize;
    static constexpr QSize kMinimumSize = kMainWindowMinimumSize;
    static constexpr QSize kMaximumSize = kMainWindowMaximumSize;

    using Display = WindowDisplay;

    // Applies the options, then shows the window and gives it the focus.
    static QCoro::Task<> initialize(QMainWindow* window);

    // The frame of a window of `size` centred in the visible area of the display holding `cursor`
    // (the primary one when none does), made smaller where that area is smaller.
    [[nodiscard]] static QRect centredFrame(QSize size, const QList<Display>& displays, int primary, QPoint cursor);

    // The initial size and the size limits on those displays: the initial frame within the visible
    // area, and a minimum no larger than that frame.
    static void applyFrame(QMainWindow* window, const QList<Display>& displays, int primary, QPoint cursor);
};

} // namespace tavrin
