/*
 * Plays the haptic and sound feedback of a scan: a success acts at once, an error strikes at once
 * and leaves a one-shot timer for its second strike. The timers are owned here, so destroying the
 * object also drops a strike still due.
 */
#include "features/employee_scanner/view/page/scan_feedback.h"

#include "core/time/clock.h"

namespace tavrin::employee_scanner {

ScanFeedback::ScanFeedback(std::shared_ptr<ScanHaptics> haptics, std::function<void()> beep, TimerFactory& timers)
    : m_haptics(std::move(haptics)), m_beep(std::move(beep)), m_timers(timers)
{
}

ScanFeedback::~ScanFeedback() = default;

void ScanFeedback::success(bool haptics, bool sound)
{
    if (haptics && m_haptics)
        m_haptics->impact(HapticImpact::medium);
    if (sound && m_beep)
        m_beep();
}

void ScanFeedback::error(bool haptics)
{
    if (!haptics || !m_haptics)
        return;
    // Finished timers are freed at the next error rather than in their own timeout handler, which
    // would destroy a timer while it is still emitting.
    std::erase_if(m_pending, [](const auto& t) { return !t->isActive(); });
    m_haptics->impact(HapticImpact::heavy);
    auto timer = m_timers.create();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &Timer::timeout, timer.get(), [haptics = m_haptics] { haptics->impact(HapticImpact::heavy); });
    timer->start(kSecondImpactMs);
    m_pending.push_back(std::move(timer));
}

} // namespace tavrin::employee_scanner
