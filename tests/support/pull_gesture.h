#pragma once
// A pull on a list as a finger or mouse makes it: pressed near the top of the list's viewport,
// dragged `dy` down in two steps and released there.

#include "core/utils/widgets/common/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

namespace tavrin::testing {

inline void pullDown(QAbstractScrollArea& area, double dy)
{
    QWidget* viewport = area.viewport();
    const auto send = [viewport](QEvent::Type type, double y, Qt::MouseButtons buttons) {
        const QPointF at(40, 10 + y);
        QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    send(QEvent::MouseMove, dy / 2, Qt::LeftButton);
    send(QEvent::MouseMove, dy, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, dy, Qt::NoButton);
}

// Past the control's threshold, and just short of it.
inline constexpr double kFullPull = ui::PullToRefresh::kThresholdPx + 6;
inline constexpr double kShortPull = ui::PullToRefresh::kThresholdPx - 1;

} // namespace tavrin::testing
