/*
 * Connects printing to its Qt dialogs by registering a PrintDialogs singleton, built on first use,
 * and setting the thermal print service's static picker hook.
 */
#include "features/point_of_sale/view/printing/printing_view_registration.h"

#include "core/di/service_locator.h"
#include "features/point_of_sale/data/printing/thermal_print_service.h"
#include "features/point_of_sale/view/printing/printer_picker_dialog.h"
#include "features/point_of_sale/view/printing/qt_print_dialogs.h"

#include <QWidget>

namespace tavrin::pos {

namespace {

QCoro::Task<std::optional<PlatformPrinter>> pickOver(QPointer<QObject> context, std::vector<PlatformPrinter> printers,
                                                     QString title)
{
    // The context may be gone or not be a widget; both give null here and end as no printer
    // chosen.
    auto* screen = qobject_cast<QWidget*>(context.data());
    if (!screen)
        co_return std::nullopt;
    co_return co_await showPrinterPickerDialog(screen, std::move(printers), std::move(title));
}

} // namespace

void registerPointOfSaleView(ServiceLocator& sl)
{
    sl.registerLazySingleton<PrintDialogs>(
        [](ServiceLocator&) -> std::shared_ptr<PrintDialogs> { return std::make_shared<QtPrintDialogs>(); });
    // Static, so it applies across all locators.
    ThermalPrintService::pickerDialog = pickOver;
}

} // namespace tavrin::pos
