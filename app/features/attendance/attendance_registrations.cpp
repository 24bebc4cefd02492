#include "features/attendance/attendance_registrations.h"

#include "core/di/service_locator.h"
#include "core/networking/dio_delegate.h"
#include "features/attendance/application/attendance_use_cases.h"
#include "features/attendance/application/request_device_reset_use_case.h"
#include "features/attendance/data/repositories/attendance_repositories_impl.h"

namespace tavrin::attendance {

namespace {

template <class UseCase, class Repository>
void registerUseCase(ServiceLocator& sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator& s) { return std::make_shared<UseCase>(s.get<Repository>()); });
}

} // namespace

void registerAttendance(ServiceLocator& sl)
{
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
}

} // namespace tavrin::attendance
