#include "features/point_of_sale/view/sheet/pos_screens_environment.h"

#include "core/time/clock.h"

namespace tavrin::pos {

TimerFactory& PosScreensEnvironment::timerFactory() const
{
    static QtTimerFactory qt;
    return timers ? *timers : qt;
}

const Clock& PosScreensEnvironment::clockRef() const
{
    static SystemClock system;
    return clock ? *clock : system;
}

} // namespace tavrin::pos
