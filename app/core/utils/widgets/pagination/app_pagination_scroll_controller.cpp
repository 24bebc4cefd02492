/*
 * Turns the scroll positions of an attached list into delayed requests for more data. attach()
 * feeds the vertical scroll bar into onScroll(), whose checks decide whether to start a
 * single-shot timer; the callback runs when that timer fires. dispose() is final: it stops the
 * timer, and later attach() calls do nothing.
 */
#include "core/utils/widgets/pagination/app_pagination_scroll_controller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <cmath>

namespace tavrin::ui {

AppPaginationScrollController::AppPaginationScrollController(std::function<void()> onLoadMore, TimerFactory& timers,
                                                             QObject* parent)
    : QObject(parent), m_onLoadMore(std::move(onLoadMore)), m_timer(timers.create())
{
    m_timer->setSingleShot(true);
    connect(m_timer.get(), &Timer::timeout, this, [this] {
        if (!m_disposed && m_onLoadMore)
            m_onLoadMore();
    });
}

AppPaginationScrollController::~AppPaginationScrollController() { dispose(); }

void AppPaginationScrollController::attach(QAbstractScrollArea* list, Edge edge)
{
    detach();
    if (m_disposed || !list)
        return;
    m_list = list;
    QScrollBar* bar = list->verticalScrollBar();
    // For the start edge the distance is counted from the bottom: with a maximum of 1000, value 30
    // becomes 970 and passes the trigger at 950.
    m_conn = connect(bar, &QScrollBar::valueChanged, this, [this, bar, edge](int value) {
        onScroll(edge == Edge::start ? bar->maximum() - value : value, bar->maximum());
    });
}

void AppPaginationScrollController::detach()
{
    disconnect(m_conn);
    m_list = nullptr;
}

void AppPaginationScrollController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_timer)
        m_timer->stop();
    detach();
}

void AppPaginationScrollController::onScroll(double pixels, double maxExtent)
{
    if (m_disposed || !m_list)
        return;
    if (pixels < kTriggerRatio * maxExtent)
        return;
    // Travel counts in both directions from the last trigger.
    if (std::abs(pixels - m_lastTriggerPixels) <= kMinTravel)
        return;
    // A running timer is left alone, so continued scrolling does not postpone the request.
    if (m_timer->isActive())
        return;
    m_lastTriggerPixels = pixels;
    m_timer->start(kDelayMs);
}

} // namespace tavrin::ui
