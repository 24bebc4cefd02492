#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {
class Timer;
} // namespace tavrin

namespace tavrin::ui {

// One timed change from 0 to 1 on the clock and timers of the host's kit environment, so tests
// drive it with fake time. The duration passes through AppMotion: with reduced motion it ends at
// once. Each frame repaints the host (or runs `onFrame`).
class Tween : public QObject {
    Q_OBJECT
public:
    Tween(QWidget* host, int ms, QEasingCurve curve = QEasingCurve::Linear);
    ~Tween() override;

    // Runs from 0, after `delayMs` (the delay is dropped too when motion is reduced).
    void start(int delayMs = 0);
    // Runs as if started at `clockMs` of the host's clock: a view rebuilt mid-way goes on.
    void startAt(qint64 clockMs);
    // Jumps to the end.
    void finish();
    // Stops where it stands: value() keeps the position reached and no frame follows.
    void stop();
    // 0 before the first start; the eased position while running (or where it was stopped);
    // 1 once finished.
    [[nodiscard]] double value() const;
    // The linear position, before the curve.
    [[nodiscard]] double linear() const;
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] bool isFinished() const { return m_finished; }
    [[nodiscard]] int duration() const { return m_ms; }

    std::function<void()> onFrame;
    std::function<void()> onFinished;

private:
    void tick();
    [[nodiscard]] qint64 now() const;

    QPointer<QWidget> m_host;
    int m_ms;
    QEasingCurve m_curve;
    int m_runMs = 0;
    int m_delay = 0;
    qint64 m_start = 0;
    bool m_running = false;
    bool m_finished = false;
    std::optional<double> m_held;
    std::unique_ptr<Timer> m_timer;
};

// A repeating cycle on the same clock and timers (a pulse, a loader). It runs only while its host
// is shown and never with reduced motion; stopped, its host draws its resting look.
class Loop : public QObject {
    Q_OBJECT
public:
    Loop(QWidget* host, int periodMs);
    ~Loop() override;

    // 0..1 within the current cycle; 0 when not running.
    [[nodiscard]] double phase() const;
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] int period() const { return m_period; }
    // Counts cycles from this time of the host's clock, so a rebuilt view keeps the beat.
    void setEpoch(qint64 clockMs)
    {
        m_epoch = clockMs;
        m_start = clockMs;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void start();
    void stop();

    QWidget* m_host;
    int m_period;
    qint64 m_start = 0;
    std::optional<qint64> m_epoch;
    std::unique_ptr<Timer> m_timer;
};

// The time of the kit clock `context` reads.
[[nodiscard]] qint64 motionClockMs(const QWidget* context);

// `a` at 0, `b` at 1, mixed premultiplied in between (a fade from transparent never passes
// through black).
[[nodiscard]] QColor mixColor(const QColor& a, const QColor& b, double t);

} // namespace tavrin::ui
