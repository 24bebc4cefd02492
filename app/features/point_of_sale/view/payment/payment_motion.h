#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QHash>
#include <QString>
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
class ModalRoute;
}

namespace tavrin::pos::payment {

// Material's emphasised ease-in-out: a quick start and a long settle.
[[nodiscard]] QEasingCurve emphasizedCurve();
// An elastic overshoot that settles at its end (springs, check marks).
[[nodiscard]] QEasingCurve elasticOutCurve();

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

// The opacity of dot `d` (0, 1, 2) of the three-dot loader at `phase` of its cycle: each dot lags
// 0.2 of a cycle behind the one before, brightens from 0.3 to 1 over 40 % of its own phase, dims
// over the next 40 % and rests for the last 20 %.
[[nodiscard]] double loaderDotOpacity(double phase, int d);

// 0 → 1 → 0 over one cycle, eased in and out: a value that goes and comes back.
[[nodiscard]] double pingPong(double phase);

// Fades a widget to `dimmed` opacity when it is disabled and back when enabled, over `ms`.
class DisabledFade : public QObject {
    Q_OBJECT
public:
    DisabledFade(QWidget* target, double dimmed, int ms);
    [[nodiscard]] double opacity() const;
    [[nodiscard]] Tween* tween() const { return m_tween; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void apply();

    QWidget* m_target;
    double m_dimmed;
    double m_from = 1;
    double m_to = 1;
    Tween* m_tween;
};

// Remembers, per key, the last value a rebuilt view showed, so the next view of that key can
// animate from it, and a view rebuilt during a change carries the change on.
template <typename T>
class TransitionMemory {
public:
    struct Change {
        T from;
        qint64 since;
    };
    // What a view of `key` now showing `to` at `now` animates from, if anything.
    std::optional<Change> track(const QString& key, const T& to, qint64 now)
    {
        auto it = m_entries.find(key);
        if (it == m_entries.end()) {
            m_entries.insert(key, Entry{to, to, now});
            return std::nullopt;
        }
        if (!(it->to == to))
            *it = Entry{it->to, to, now};
        if (it->from == it->to)
            return std::nullopt;
        return Change{it->from, it->since};
    }
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        T from;
        T to;
        qint64 since;
    };
    QHash<QString, Entry> m_entries;
};

// Brings a placed modal in, easing out over `ms`: a sheet rises from the bottom edge, a dialog
// rises `dialogRise` pixels as it fades in. The tween belongs to the panel.
Tween* enterModal(ui::ModalRoute* route, bool sheet, int ms, int dialogRise = 40);
// Sends the modal out when its route closes, easing in over `ms`: a sheet sinks below the bottom
// edge, a dialog sinks `dialogRise` pixels as it fades out (as a still picture named
// "modalExitPicture" in place of the hidden panel); the barrier clears with it. The route
// completes (popped, result) only at the end. A close during `entry` stops the entry and leaves
// from where the modal stands.
void leaveModal(ui::ModalRoute* route, bool sheet, int ms, Tween* entry, int dialogRise = 40);
// The exit of `route` while it runs, else none.
[[nodiscard]] Tween* modalExit(const ui::ModalRoute* route);

[[nodiscard]] QColor mixColor(const QColor& a, const QColor& b, double t);

} // namespace tavrin::pos::payment
