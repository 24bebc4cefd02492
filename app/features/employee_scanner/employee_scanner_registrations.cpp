/*
 * Wires the employee scanner into the service locator, from the remote source through the
 * repository and use cases up to the page's container. Each lambda takes what it needs from the
 * locator it is handed. DioDelegate, PreferencesDao and Clock are looked up but not registered
 * here, so the locator must get them elsewhere.
 */
#include "features/employee_scanner/employee_scanner_registrations.h"

#include "core/di/service_locator.h"
#include "core/networking/dio_delegate.h"
#include "core/storage/preferences_dao.h"
#include "core/time/clock.h"
#include "features/employee_scanner/application/scan_haptics.h"
#include "features/employee_scanner/application/scanner_use_cases.h"
#include "features/employee_scanner/data/datasources/scanner_remote_data_source.h"
#include "features/employee_scanner/data/prefs/scanner_prefs.h"
#include "features/employee_scanner/data/repositories/employee_scanner_repository_impl.h"
#include "features/employee_scanner/view/state/employee_scanner_bloc.h"

namespace tavrin::employee_scanner {

void registerEmployeeScanner(ServiceLocator& sl)
{
    // The key is the interface, because the repository looks up ScannerDataSource and not the
    // concrete class. The explicit return type converts the pointer to match.
    sl.registerLazySingleton<ScannerDataSource>([](ServiceLocator& s) -> std::shared_ptr<ScannerDataSource> {
        return std::make_shared<ScannerRemoteDataSource>(s.get<net::DioDelegate>());
    });
    sl.registerLazySingleton<EmployeeScannerRepository>(
        [](ServiceLocator& s) -> std::shared_ptr<EmployeeScannerRepository> {
            return std::make_shared<EmployeeScannerRepositoryImpl>(s.get<ScannerDataSource>());
        });
    // Both use cases ask for the repository by its interface, so another implementation can be put
    // in without touching them.
    sl.registerLazySingleton<ResolveScanUseCase>(
        [](ServiceLocator& s) { return std::make_shared<ResolveScanUseCase>(s.get<EmployeeScannerRepository>()); });
    sl.registerLazySingleton<CodeActionUrlUseCase>(
        [](ServiceLocator& s) { return std::make_shared<CodeActionUrlUseCase>(s.get<EmployeeScannerRepository>()); });
    // ScannerPrefs creates its entries on first use and keeps them, so one shared object spares
    // each page from opening them again.
    sl.registerLazySingleton<ScannerPrefs>(
        [](ServiceLocator& s) { return std::make_shared<ScannerPrefs>(s.get<PreferencesDao>()); });
    // Linux has no vibration motor: the scanner's haptics do nothing here.
    sl.registerLazySingleton<ScanHaptics>([](ServiceLocator&) -> std::shared_ptr<ScanHaptics> { return std::make_shared<NoScanHaptics>(); });
    // Each scanner page opens its own container and closes it with the page.
    sl.registerFactory<EmployeeScannerBloc>([](ServiceLocator& s) {
        // A new container still gets the shared use case and settings; only what it holds itself
        // is separate for each page.
        return std::make_shared<EmployeeScannerBloc>(s.get<ResolveScanUseCase>(), s.get<ScannerPrefs>(), s.get<Clock>());
    });
}

} // namespace tavrin::employee_scanner
