#include "features/landing/landing_registrations.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/networking/dio_delegate.h"
#include "features/landing/data/datasources/landing_data_source.h"
#include "features/landing/data/repositories/landing_repository_impl.h"
#include "features/landing/view/state/landing_bloc.h"

#include <QCoreApplication>

namespace tavrin::landing {

void registerLanding(ServiceLocator& sl)
{
    sl.registerLazySingleton<LandingDataSource>([](ServiceLocator& s) -> std::shared_ptr<LandingDataSource> {
        // The snapshot is read when the report goes, so it is always the session's current one.
        auto snapshot = [locator = &s] { return locator->get<session::AppSessionBloc>()->snapshot(); };
        return std::make_shared<LandingDataSourceImpl>(s.get<net::DioDelegate>(), std::move(snapshot),
                                                       [] { return QCoreApplication::applicationVersion(); });
    });
    sl.registerLazySingleton<LandingRepository>([](ServiceLocator& s) -> std::shared_ptr<LandingRepository> {
        return std::make_shared<LandingRepositoryImpl>(s.get<LandingDataSource>());
    });
    sl.registerLazySingleton<UpdateVersionUseCase>(
        [](ServiceLocator& s) { return std::make_shared<UpdateVersionUseCase>(s.get<LandingRepository>()); });
    // The container keeps out of the session's reset registry: the report goes when the admin
    // panel is opened, not on every sign-in.
    sl.registerLazySingleton<LandingBloc>(
        [](ServiceLocator& s) { return std::make_shared<LandingBloc>(s.get<UpdateVersionUseCase>()); });
}

} // namespace tavrin::landing
