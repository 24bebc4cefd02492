/*
 * Computes a value from elapsed clock time and uses a single-shot timer only to report frames.
 * Starting a move runs the first tick at once; each unfinished tick arms the next one. Since the
 * value doesn't depend on tick count, late timers cause no drift.
 */
#include "core/utils/widgets/common/clock_animation.h"

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <algorithm>
#include <cmath>

namespace tavrin::ui {

namespace {
constexpr int kFrameMs = 16;
}

ClockAnimation::ClockAnimation(QWidget* host, int durationMs)
    : QObject(host), m_host(host), m_durationMs(std::max(0, durationMs))
{
}

ClockAnimation::~ClockAnimation() = default;

qint64 ClockAnimation::now() const { return kitEnv(m_host)->clock().monotonicMs(); }

double ClockAnimation::value() const
{
    if (!m_running)
        return m_held;
    const double distance = m_target - m_from;
    if (m_durationMs <= 0 || distance == 0)
        return m_target;
    const double moved = double(now() - m_start) / m_durationMs;
    // The duration covers the whole 0 to 1 range: from 0.2 to 0.7 at 200 ms takes 100 ms, and
    // after 50 ms the value is 0.45.
    return std::abs(distance) <= moved ? m_target : m_from + std::copysign(moved, distance);
}

void ClockAnimation::animateTo(double target)
{
    // Read before the target and start time change, because a running value is computed from them.
    m_from = value();
    m_target = std::clamp(target, 0.0, 1.0);
    m_start = now();
    m_running = true;
    if (!m_timer) {
        m_timer = kitEnv(m_host)->timers().create();
        m_timer->setSingleShot(true);
        connect(m_timer.get(), &Timer::timeout, this, &ClockAnimation::tick);
    }
    tick();
}

void ClockAnimation::stop()
{
    m_held = value();
    m_running = false;
    if (m_timer)
        m_timer->stop();
}

void ClockAnimation::jumpTo(double value)
{
    stop();
    m_held = std::clamp(value, 0.0, 1.0);
    m_target = m_held;
}

void ClockAnimation::tick()
{
    if (!m_running)
        return;
    const double v = value();
    if (v == m_target) {
        m_held = v;
        m_running = false;
        if (onFrame)
            onFrame(v);
        if (onFinished)
            onFinished();
        return;
    }
    // The last frame falls on the end itself.
    const double left = std::abs(m_target - v) * m_durationMs;
    // Waits at most one frame and at least 1 ms; the small subtraction keeps rounding noise from
    // adding a millisecond.
    m_timer->start(int(std::clamp<double>(std::ceil(left - 1e-6), 1, kFrameMs)));
    if (onFrame)
        onFrame(v);
}

} // namespace tavrin::ui
