#include "features/palette/palette_registrations.h"

#include "core/di/service_locator.h"
#include "core/time/clock.h"
#include "features/palette/view/state/global_search_bloc.h"

namespace tavrin::palette {

void registerPalette(ServiceLocator& sl, SearchVerifiers verifiers)
{
    sl.registerSingleton<SearchVerifiers>(std::make_shared<SearchVerifiers>(std::move(verifiers)));
    sl.registerLazySingleton<GlobalSearchBloc>([](ServiceLocator& s) {
        auto timers = s.get<TimerFactory>();
        // The container runs on the factory's timers, so it keeps the factory alive.
        auto* bloc = new GlobalSearchBloc(*timers);
        return std::shared_ptr<GlobalSearchBloc>(bloc, [timers](GlobalSearchBloc* b) { delete b; });
    });
}

} // namespace tavrin::palette
