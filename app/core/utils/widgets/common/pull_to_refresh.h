#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAbstractScrollArea;
class QWheelEvent;
class QWidget;

namespace tavrin {
class Timer;
} // namespace tavrin

namespace tavrin::ui {

class PullIndicator;

// Pull-to-refresh over a scroll area. With the content at its top, a drag down (mouse or touch)
// released past the threshold, or the wheel pushed on upward past it, shows the indicator and
// calls `onRefresh` once. The indicator goes when the refresh ends:
// right after the call when `endsAtOnce`, else on endRefresh(). Lives as a child of the area.
class PullToRefresh : public QObject {
    Q_OBJECT
public:
    static constexpr int kThresholdPx = 64;
    // A pull shorter than this is a tap: the press's own release goes through.
    static constexpr int kSlopPx = 8;
    // How far one notch of a wheel pulls.
    static constexpr int kWheelNotchPx = 24;
    // A wheel pull left short retracts after this pause.
    static constexpr int kWheelRestMs = 600;

    struct Options {
        std::function<void()> onRefresh;
        int threshold = kThresholdPx;
        bool endsAtOnce = true;
    };

    PullToRefresh(QAbstractScrollArea* area, Options options);
    ~PullToRefresh() override;

    // The control on that area, if any.
    [[nodiscard]] static PullToRefresh* of(const QAbstractScrollArea* area);

    // While off, pulls do nothing (a pull under way is dropped).
    void setEnabled(bool on);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }
    // How far the current pull has gone, in logical pixels; 0 when none.
    [[nodiscard]] double pulled() const { return m_pull; }
    // Ends a refresh that waits for it; the indicator goes.
    void endRefresh();
    [[nodiscard]] QWidget* indicator() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    [[nodiscard]] bool atTop() const;
    [[nodiscard]] bool inside(QObject* o) const;
    bool pointer(QObject* watched, QEvent* e);
    bool wheel(QWheelEvent* e);
    void begin(double globalY);
    void move(double globalY);
    bool finish();
    void setPull(double px);
    void trigger();
    void place();

    QPointer<QAbstractScrollArea> m_area;
    Options m_options;
    PullIndicator* m_indicator;
    std::unique_ptr<Timer> m_wheelRest;
    bool m_enabled = true;
    bool m_refreshing = false;
    bool m_tracking = false;
    bool m_forwarding = false;
    double m_startY = 0;
    double m_pull = 0;
    double m_wheelPull = 0;
};

} // namespace tavrin::ui
