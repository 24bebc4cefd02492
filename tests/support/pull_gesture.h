#pragma once
// A pull on a list as a finger or mouse makes it: pressed near the top of the list's viewport,
// dragged `dy` down in two steps and released there.

#include "core/utils/widgets/common/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

namespace tavrin::testing {

namespace pull_detail {
inline void send(QWidget* viewport, QEvent::Type type, double y, Qt::MouseButtons buttons)
{
    const QPointF at(40, 10 + y);
    QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
}
} // namespace pull_detail

// Pressed and dragged `dy` down, still held: the indicator shows how far the pull has gone.
inline void pressAndDrag(QAbstractScrollArea& area, double dy)
{
    QWidget* viewport = area.viewport();
    pull_detail::send(viewport, QEvent::MouseButtonPress, 0, Qt::LeftButton);
    pull_detail::send(viewport, QEvent::MouseMove, dy / 2, Qt::LeftButton);
    pull_detail::send(viewport, QEvent::MouseMove, dy, Qt::LeftButton);
}

inline void pullDown(QAbstractScrollArea& area, double dy)
{
    pressAndDrag(area, dy);
    pull_detail::send(area.viewport(), QEvent::MouseButtonRelease, dy, Qt::NoButton);
}

// Past the control's threshold, and just short of it.
inline constexpr double kFullPull = ui::PullToRefresh::kThresholdPx + 6;
inline constexpr double kShortPull = ui::PullToRefresh::kThresholdPx - 1;

} // namespace tavrin::testing
