/*
 * Registers printing's services as lazy singletons whose factories fetch their own dependencies
 * from the locator. Both thermal services get the same PrinterConfigDatasource and
 * PlatformPrinting, so they work on one set of settings. PreferenceStore, TimerFactory and Clock
 * are not registered here and must be in the locator by the time a factory asks for them.
 */
#include "core/printing/printing_registrations.h"

#include "core/di/service_locator.h"
#include "core/printing/data/cups_printing.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/printing/data/thermal_print_service.h"
#include "core/printing/data/thermal_printer_service.h"
#include "core/printing/view/printer_picker_dialog.h"
#include "core/printing/view/qt_print_dialogs.h"
#include "core/storage/preference_store.h"
#include "core/time/clock.h"

#include <QWidget>

namespace tavrin::printing {

namespace {

// The picker opens over the screen that asked; a screen already gone picks nothing.
QCoro::Task<std::optional<PlatformPrinter>> pickOver(QPointer<QObject> context, std::vector<PlatformPrinter> printers,
                                                     QString title)
{
    // Casting a null QPointer's data gives null, so this one test covers a destroyed context as
    // well as one that is no widget.
    auto* screen = qobject_cast<QWidget*>(context.data());
    if (!screen)
        co_return std::nullopt;
    co_return co_await showPrinterPickerDialog(screen, std::move(printers), std::move(title));
}

} // namespace

void registerPrinting(ServiceLocator& sl)
{
    sl.registerLazySingleton<PrinterConfigDatasource>(
        [](ServiceLocator& s) { return std::make_shared<PrinterConfigDatasource>(s.get<PreferenceStore>()); });
    sl.registerLazySingleton<PrintDialogs>(
        [](ServiceLocator&) -> std::shared_ptr<PrintDialogs> { return std::make_shared<QtPrintDialogs>(); });
    sl.registerLazySingleton<PlatformPrinting>([](ServiceLocator& s) -> std::shared_ptr<PlatformPrinting> {
        // The dialogs are fetched when CupsPrinting is built, and the callback returns that same
        // shared instance on each call.
        return std::make_shared<CupsPrinting>([dialogs = s.get<PrintDialogs>()] { return dialogs; });
    });
    sl.registerLazySingleton<ThermalPrinterServiceContract>(
        [](ServiceLocator& s) -> std::shared_ptr<ThermalPrinterServiceContract> {
            return std::make_shared<ThermalPrinterServiceImpl>(s.get<PrinterConfigDatasource>(), s.get<PlatformPrinting>(),
                                                               s.get<TimerFactory>(), s.get<Clock>());
        });
    sl.registerLazySingleton<ThermalPrintServiceContract>([](ServiceLocator& s) -> std::shared_ptr<ThermalPrintServiceContract> {
        return std::make_shared<ThermalPrintService>(s.get<PrinterConfigDatasource>(), s.get<PlatformPrinting>(), pickOver);
    });
}

} // namespace tavrin::printing
