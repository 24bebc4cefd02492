#include "features/point_of_sale/pos_registrations.h"

#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/storage/preference_store.h"
#include "core/time/clock.h"
#include "core/time/trusted_time_service.h"
#include "features/point_of_sale/application/watch_catalog_use_case.h"
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/data/printing/cups_printing.h"
#include "features/point_of_sale/data/printing/printer_config_datasource.h"
#include "features/point_of_sale/data/printing/thermal_print_service.h"
#include "features/point_of_sale/data/printing/thermal_printer_service.h"
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"
#include "features/point_of_sale/data/repositories/pos_catalog_repository_impl.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"

namespace tavrin::pos {

namespace {

// CUPS underneath; its dialogs and the printer picker are widgets the view side registers.
void registerPrinting(ServiceLocator& sl)
{
    sl.registerLazySingleton<PlatformPrinting>([](ServiceLocator& s) -> std::shared_ptr<PlatformPrinting> {
        return std::make_shared<CupsPrinting>([&s]() -> std::shared_ptr<PrintDialogs> {
            return s.isRegistered<PrintDialogs>() ? s.get<PrintDialogs>() : nullptr;
        });
    });
    sl.registerLazySingleton<ThermalPrinterServiceContract>(
        [](ServiceLocator& s) -> std::shared_ptr<ThermalPrinterServiceContract> {
            return std::make_shared<ThermalPrinterServiceImpl>(s.get<PrinterConfigDatasource>(), s.get<PlatformPrinting>(),
                                                               s.get<TimerFactory>(), s.get<Clock>());
        });
    // The static print service reaches the settings and the platform through the app's own
    // locator, which lives as long as the program; a locator of a test lives shorter, so it
    // leaves the service as it was.
    if (&sl != &tavrin::sl())
        return;
    ThermalPrintService::configSource = [] { return tavrin::sl().get<PrinterConfigDatasource>(); };
    ThermalPrintService::platformSource = [] { return tavrin::sl().get<PlatformPrinting>(); };
}

} // namespace

void registerPointOfSale(ServiceLocator& sl, ReferenceNumberGenerator::LocationCode boundLocationCode)
{
    sl.registerLazySingleton<POSLocaleDataSource>([](ServiceLocator& s) {
        auto database = s.get<db::AppDatabase>();
        auto source = std::make_shared<POSLocaleDataSource>(database->catalogDao());
        // The data source borrows the DAO: keep the database alive with it.
        return std::shared_ptr<POSLocaleDataSource>(source.get(), [source, database](POSLocaleDataSource*) {});
    });
    sl.registerLazySingleton<PosCatalogRepository>([](ServiceLocator& s) -> std::shared_ptr<PosCatalogRepository> {
        return std::make_shared<PosCatalogRepositoryImpl>(s.get<POSLocaleDataSource>());
    });
    sl.registerLazySingleton<WatchCatalogUseCase>(
        [](ServiceLocator& s) { return std::make_shared<WatchCatalogUseCase>(s.get<PosCatalogRepository>()); });
    sl.registerLazySingleton<ReceiptPdfService>([](ServiceLocator&) { return std::make_shared<ReceiptPdfService>(); });
    sl.registerLazySingleton<PrinterConfigDatasource>(
        [](ServiceLocator& s) { return std::make_shared<PrinterConfigDatasource>(s.get<PreferenceStore>()); });
    registerPrinting(sl);
    sl.registerLazySingleton<XReportPdfService>([](ServiceLocator&) { return std::make_shared<XReportPdfService>(); });
    sl.registerLazySingleton<PosOrdersBloc>([](ServiceLocator&) { return std::make_shared<PosOrdersBloc>(); });
    sl.registerLazySingleton<ReferenceNumberGenerator>([code = std::move(boundLocationCode)](ServiceLocator& s) {
        auto trusted = s.get<TrustedTimeService>();
        return std::make_shared<ReferenceNumberGenerator>([trusted] { return trusted->now(); }, code);
    });
}

} // namespace tavrin::pos
