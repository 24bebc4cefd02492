/*
 * Wires attendance into the service locator as a chain: a bloc asks for its use cases, a use case
 * for its repository, a repository for its data source, and a data source for the REST client. The
 * lambdas resolve what they need through the locator handed to them when they run, so a
 * registration may stand before the ones it depends on. Data sources, repositories and use cases
 * are lazy singletons while blocs come from factories, so two pages have separate state over
 * shared use cases. The REST client, the session and the trusted time are only looked up here and
 * must be known to the locator before anything built on them is requested.
 */
#include "features/attendance/attendance_registrations.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/time/trusted_time_service.h"
#include "core/networking/dio_delegate.h"
#include "features/attendance/application/attendance_use_cases.h"
#include "features/attendance/application/request_device_reset_use_case.h"
#include "features/attendance/data/datasources/attendance_management_data_source.h"
#include "features/attendance/data/repositories/attendance_repositories_impl.h"
#include "features/attendance/view/state/attendance_management_bloc.h"
#include "features/attendance/view/state/location_attendance_bloc.h"
#include "features/attendance/view/state/self_attendance_bloc.h"

namespace tavrin::attendance {

namespace {

// UseCase must be constructible from a shared pointer to Repository, so pairing it with an
// unrelated repository does not compile. The device reset takes no repository and is therefore
// registered without this helper.
template <class UseCase, class Repository>
void registerUseCase(ServiceLocator& sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator& s) { return std::make_shared<UseCase>(s.get<Repository>()); });
}

} // namespace

void registerAttendance(ServiceLocator& sl)
{
    // Built at once instead of on first use. pickTime starts as an empty std::function and has to
    // be tested before it is called, because calling an empty one throws std::bad_function_call.
    sl.registerSingleton<AttendancePickers>(std::make_shared<AttendancePickers>());
    // Registered under the interface: the spelled-out return type turns the concrete pointer into
    // one to the interface, which is the type the repository below asks for.
    sl.registerLazySingleton<SelfAttendanceDataSource>([](ServiceLocator& s) -> std::shared_ptr<SelfAttendanceDataSource> {
        return std::make_shared<SelfAttendanceRemoteDataSource>(s.get<net::DioDelegate>());
    });
    sl.registerLazySingleton<LocationAttendanceDataSource>(
        [](ServiceLocator& s) -> std::shared_ptr<LocationAttendanceDataSource> {
            return std::make_shared<LocationAttendanceRemoteDataSource>(s.get<net::DioDelegate>());
        });
    sl.registerLazySingleton<SelfAttendanceRepository>([](ServiceLocator& s) -> std::shared_ptr<SelfAttendanceRepository> {
        return std::make_shared<SelfAttendanceRepositoryImpl>(s.get<SelfAttendanceDataSource>());
    });
    sl.registerLazySingleton<LocationAttendanceRepository>(
        [](ServiceLocator& s) -> std::shared_ptr<LocationAttendanceRepository> {
            return std::make_shared<LocationAttendanceRepositoryImpl>(s.get<LocationAttendanceDataSource>());
        });

    registerUseCase<StartAttendanceUseCase, SelfAttendanceRepository>(sl);
    registerUseCase<EndSelfAttendanceUseCase, SelfAttendanceRepository>(sl);
    registerUseCase<StartBreakUseCase, SelfAttendanceRepository>(sl);
    registerUseCase<EndBreakUseCase, SelfAttendanceRepository>(sl);
    registerUseCase<EmployeeAttendanceHistoryUseCase, SelfAttendanceRepository>(sl);
    registerUseCase<AttendanceHistoryUseCase, LocationAttendanceRepository>(sl);
    sl.registerLazySingleton<RequestDeviceResetUseCase>(
        [](ServiceLocator&) { return std::make_shared<RequestDeviceResetUseCase>(); });

    sl.registerLazySingleton<AttendanceManagementDataSource>(
        [](ServiceLocator& s) -> std::shared_ptr<AttendanceManagementDataSource> {
            return std::make_shared<AttendanceManagementRemoteDataSource>(s.get<net::DioDelegate>());
        });
    sl.registerLazySingleton<AttendanceManagementRepository>(
        [](ServiceLocator& s) -> std::shared_ptr<AttendanceManagementRepository> {
            return std::make_shared<AttendanceManagementRepositoryImpl>(s.get<AttendanceManagementDataSource>());
        });
    // The manager's use cases mirror the employee's own start, end and break calls but are
    // distinct types over another repository, so neither set replaces the other in the locator.
    registerUseCase<EmployeeSearchUseCase, AttendanceManagementRepository>(sl);
    registerUseCase<ManagerStartAttendanceUseCase, AttendanceManagementRepository>(sl);
    registerUseCase<ManagerEndAttendanceUseCase, AttendanceManagementRepository>(sl);
    registerUseCase<ManagerStartBreakUseCase, AttendanceManagementRepository>(sl);
    registerUseCase<ManagerEndBreakUseCase, AttendanceManagementRepository>(sl);
    registerUseCase<ManagerAttendanceHistoryUseCase, AttendanceManagementRepository>(sl);

    // Each attendance page opens its own containers and closes them with the page.
    sl.registerFactory<LocationAttendanceBloc>(
        [](ServiceLocator& s) { return std::make_shared<LocationAttendanceBloc>(s.get<AttendanceHistoryUseCase>()); });
    sl.registerFactory<SelfAttendanceBloc>([](ServiceLocator& s) {
        SelfAttendanceUseCases useCases;
        useCases.history = s.get<EmployeeAttendanceHistoryUseCase>();
        useCases.start = s.get<StartAttendanceUseCase>();
        useCases.end = s.get<EndSelfAttendanceUseCase>();
        useCases.startBreak = s.get<StartBreakUseCase>();
        useCases.endBreak = s.get<EndBreakUseCase>();
        useCases.deviceReset = s.get<RequestDeviceResetUseCase>();
        // The closures below capture both pointers by value, which keeps the session and the time
        // service alive for as long as the bloc holds the closures.
        auto session = s.get<session::AppSessionBloc>();
        auto time = s.get<TrustedTimeService>();
        // Both read at each call: the device of now and the trusted time, never the computer's clock.
        auto deviceUuid = [session]() -> QString {
            // Held in a local so that the test and the read see the same snapshot. Without a
            // snapshot the answer is an empty string, which the receiver has to take as no known
            // device.
            const auto snapshot = session->snapshot();
            return snapshot ? snapshot->deviceUuid : QString();
        };
        // This bloc gets the full date and time; the manager's bloc below gets the date alone.
        return std::make_shared<SelfAttendanceBloc>(std::move(useCases), std::move(deviceUuid),
                                                    [time] { return time->now(); });
    });
    sl.registerFactory<AttendanceManagementBloc>([](ServiceLocator& s) {
        AttendanceManagementUseCases useCases;
        useCases.search = s.get<EmployeeSearchUseCase>();
        useCases.start = s.get<ManagerStartAttendanceUseCase>();
        useCases.end = s.get<ManagerEndAttendanceUseCase>();
        useCases.startBreak = s.get<ManagerStartBreakUseCase>();
        useCases.endBreak = s.get<ManagerEndBreakUseCase>();
        useCases.history = s.get<ManagerAttendanceHistoryUseCase>();
        auto time = s.get<TrustedTimeService>();
        // The date is worked out at each call, so a call made after midnight yields the new day
        // even if the bloc was built the day before.
        return std::make_shared<AttendanceManagementBloc>(std::move(useCases), [time] { return time->now().date(); });
    });
}

} // namespace tavrin::attendance
