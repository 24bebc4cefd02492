#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {
class Timer;
}

namespace tavrin::ui {

// A linear value between 0 and 1 that moves to its target over the duration, on the clock and
// timers of the host's kit environment: on fake time it moves only as the time is advanced. A
// turn mid-way takes the part of the duration it has to cover.
class ClockAnimation : public QObject {
public:
    ClockAnimation(QWidget* host, int durationMs);
    ~ClockAnimation() override;

    void animateTo(double target);
    // Stops where the value is now.
    void stop();
    // Stops at `value`.
    void jumpTo(double value);
    [[nodiscard]] double value() const;
    [[nodiscard]] double target() const { return m_target; }
    [[nodiscard]] bool isRunning() const { return m_running; }
    void setDuration(int ms) { m_durationMs = std::max(0, ms); }

    std::function<void(double)> onFrame;
    std::function<void()> onFinished;

private:
    void tick();
    [[nodiscard]] qint64 now() const;

    QPointer<QWidget> m_host;
    int m_durationMs;
    double m_from = 0;
    double m_target = 0;
    double m_held = 0;
    qint64 m_start = 0;
    bool m_running = false;
    std::unique_ptr<Timer> m_timer;
};

} // namespace tavrin::ui
