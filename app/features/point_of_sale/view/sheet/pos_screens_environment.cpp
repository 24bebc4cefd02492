#include "features/point_of_sale/view/sheet/pos_screens_environment.h"

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

namespace tavrin::pos {

// Without its own, the till runs on the application environment's time.
TimerFactory& PosScreensEnvironment::timerFactory() const { return timers ? *timers : ui::defaultKitEnv()->timers(); }

const Clock& PosScreensEnvironment::clockRef() const { return clock ? *clock : ui::defaultKitEnv()->clock(); }

} // namespace tavrin::pos
