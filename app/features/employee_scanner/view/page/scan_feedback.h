#pragma once

#include "features/employee_scanner/application/scan_haptics.h"

#include <functional>
#include <memory>
#include <vector>

namespace tavrin {
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::employee_scanner {

// What a scan feels and sounds like: a captured code beeps and vibrates once, a failure vibrates
// twice and never beeps.
class ScanFeedback {
public:
    static constexpr int kSecondImpactMs = 120;
    ScanFeedback(std::shared_ptr<ScanHaptics> haptics, std::function<void()> beep, TimerFactory& timers);
    ~ScanFeedback();
    void success(bool haptics, bool sound);
    void error(bool haptics);

private:
    std::shared_ptr<ScanHaptics> m_haptics;
    std::function<void()> m_beep;
    TimerFactory& m_timers;
    std::vector<std::unique_ptr<Timer>> m_pending;
};

} // namespace tavrin::employee_scanner
