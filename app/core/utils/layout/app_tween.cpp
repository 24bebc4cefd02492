/*
 * Drives widget animation from elapsed clock time rather than counted frames, so a late timer tick
 * skips ahead instead of slowing the motion. Tween::start() records a start time and arms a timer;
 * each tick asks for a repaint, and painting code reads value(), which works out the position from
 * the clock afresh. Loop does the same for an endless cycle, switched by its host's show and hide
 * events.
 */
#include "core/utils/layout/app_tween.h"

#include "core/time/clock.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QEvent>

#include <algorithm>

namespace tavrin::ui {

namespace {
constexpr int kFrameMs = 16;
}

qint64 motionClockMs(const QWidget* context) { return kitEnv(context)->clock().monotonicMs(); }

QColor mixColor(const QColor& a, const QColor& b, double t)
{
    if (t >= 1)
        return b;
    if (t <= 0)
        return a;
    // Premultiplied, so a fade from transparent never passes through black.
    const QColor x = a.toRgb(), y = b.toRgb();
    const double ax = x.alphaF(), ay = y.alphaF();
    const double alpha = ax + (ay - ax) * t;
    // Both ends are fully transparent here, and the division by alpha below would fail.
    if (alpha <= 0)
        return QColor(0, 0, 0, 0);
    // Weighs each channel by its alpha, then divides the mixed alpha out: halfway from transparent
    // black to opaque white, a channel is 0.5 / 0.5 = 1, so the result is half-opaque white, not
    // grey.
    auto l = [&](double p, double q) { return std::clamp((p * ax + (q * ay - p * ax) * t) / alpha, 0.0, 1.0); };
    QColor out;
    out.setRgbF(float(l(x.redF(), y.redF())), float(l(x.greenF(), y.greenF())), float(l(x.blueF(), y.blueF())), float(alpha));
    return out;
}

// ---- Tween

Tween::Tween(QWidget* host, int ms, QEasingCurve curve) : QObject(host), m_host(host), m_ms(std::max(0, ms)), m_curve(std::move(curve)) {}

Tween::~Tween() = default;

qint64 Tween::now() const { return kitEnv(m_host)->clock().monotonicMs(); }

void Tween::start(int delayMs)
{
    m_runMs = AppMotion::duration(m_host, m_ms);
    m_finished = false;
    m_held.reset();
    // With no time to run, onFrame and onFinished fire inside start() itself, so set them before
    // calling it.
    if (m_runMs <= 0) {
        finish();
        return;
    }
    m_delay = std::max(0, delayMs);
    m_start = now();
    m_running = true;
    if (!m_timer) {
        m_timer = kitEnv(m_host)->timers().create();
        m_timer->setSingleShot(false);
        connect(m_timer.get(), &Timer::timeout, this, &Tween::tick);
    }
    m_timer->start(std::min(kFrameMs, m_delay + m_runMs));
    if (onFrame)
        onFrame();
    else if (m_host)
        m_host->update();
}

void Tween::startAt(qint64 clockMs)
{
    // start() sets its own start time, so the override must follow it; tick() then finishes at
    // once if the run would already be over.
    start();
    if (m_running)
        m_start = clockMs;
    tick();
}

void Tween::finish()
{
    const bool wasFinished = m_finished;
    m_running = false;
    m_finished = true;
    if (m_timer)
        m_timer->stop();
    if (onFrame)
        onFrame();
    else if (m_host)
        m_host->update();
    // Reported once per run: a second finish() repaints but stays silent until start() clears the
    // flag.
    if (!wasFinished && onFinished)
        onFinished();
}

void Tween::stop()
{
    if (!m_running)
        return;
    // Read before m_running drops, since linear() returns m_held itself when not running.
    m_held = linear();
    m_running = false;
    if (m_timer)
        m_timer->stop();
}

void Tween::tick()
{
    if (!m_running)
        return;
    // A run of 100 ms after a delay of 50 has 10 left at 140 ms, so the next tick comes after 10
    // ms, not 16.
    const qint64 left = m_delay + m_runMs - (now() - m_start);
    if (left <= 0) {
        finish();
        return;
    }
    // The last frame falls on the end itself.
    if (m_timer)
        m_timer->start(int(std::min<qint64>(kFrameMs, left)));
    if (onFrame)
        onFrame();
    else if (m_host)
        m_host->update();
}

double Tween::linear() const
{
    if (m_finished)
        return 1;
    if (!m_running)
        return m_held.value_or(0);
    const double t = double(now() - m_start - m_delay) / m_runMs;
    return std::clamp(t, 0.0, 1.0);
}

double Tween::value() const
{
    if (m_finished)
        return 1;
    if (!m_running)
        return m_held ? m_curve.valueForProgress(*m_held) : 0;
    return m_curve.valueForProgress(linear());
}

// ---- Loop

Loop::Loop(QWidget* host, int periodMs) : QObject(host), m_host(host), m_period(std::max(0, periodMs))
{
    host->installEventFilter(this);
    if (host->isVisible())
        start();
}

Loop::~Loop() = default;

bool Loop::isRunning() const { return m_timer && m_timer->isActive(); }

double Loop::phase() const
{
    if (!isRunning() || m_period <= 0)
        return 0;
    // An epoch ahead of the clock counts as no time elapsed; 2300 ms into a period of 1000 gives
    // 0.3.
    const qint64 elapsed = std::max<qint64>(0, kitEnv(m_host)->clock().monotonicMs() - m_start);
    return double(elapsed % m_period) / m_period;
}

void Loop::start()
{
    if (m_period <= 0 || AppMotion::animationsDisabled(m_host) || isRunning())
        return;
    if (!m_timer) {
        m_timer = kitEnv(m_host)->timers().create();
        m_timer->setSingleShot(false);
        connect(m_timer.get(), &Timer::timeout, m_host, [this] { m_host->update(); });
    }
    // Without an epoch, each showing begins again at phase 0.
    m_start = m_epoch.value_or(kitEnv(m_host)->clock().monotonicMs());
    m_timer->start(kFrameMs);
}

void Loop::stop()
{
    if (m_timer)
        m_timer->stop();
    m_host->update();
}

bool Loop::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_host) {
        if (e->type() == QEvent::Show)
            start();
        else if (e->type() == QEvent::Hide)
            stop();
    }
    return QObject::eventFilter(o, e);
}

} // namespace tavrin::ui
