#pragma once

#include "core/time/clock.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include <QAbstractScrollArea>

namespace tavrin::ui {

// Asks for the next slice when a list has been scrolled to 95 % of its extent: at most once per
// 500 ms and per 95 pixels of travel. Attach it to one scrolling list at a time.
class AppPaginationScrollController : public QObject {
    Q_OBJECT
public:
    AppPaginationScrollController(std::function<void()> onLoadMore, TimerFactory& timers, QObject* parent = nullptr);
    ~AppPaginationScrollController() override;

    // The edge the next slice comes in at: the end, or the start of a list read from the bottom
    // (a chat's older messages), where the travel is counted from the end.
    enum class Edge { end, start };
    void attach(QAbstractScrollArea* list, Edge edge = Edge::end);
    void detach();
    [[nodiscard]] bool isAttached() const { return m_list != nullptr; }
    void dispose();
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

    // One scroll notification: the offset and the maximum extent of the attached list.
    void onScroll(double pixels, double maxExtent);

    static constexpr double kTriggerRatio = 0.95;
    static constexpr double kMinTravel = 95;
    static constexpr int kDelayMs = 500;

private:
    std::function<void()> m_onLoadMore;
    std::unique_ptr<Timer> m_timer;
    QPointer<QAbstractScrollArea> m_list;
    QMetaObject::Connection m_conn;
    double m_lastTriggerPixels = 0;
    bool m_disposed = false;
};

} // namespace tavrin::ui
