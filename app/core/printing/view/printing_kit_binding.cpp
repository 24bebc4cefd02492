/*
 * Connects the widget kit to printing by filling three hooks in its environment: one opens the
 * printer settings, the other two give the saved printer's label. The hooks resolve services from
 * the locator at each call and do so only while the owner object lives.
 */
#include "core/printing/view/printing_kit_binding.h"

#include "core/di/service_locator.h"
#include "core/printing/view/printer_config_modal.h"
#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"

#include <QWidget>

namespace tavrin::printing {

namespace {

// Runs closed after the dialog has ended, and also when the widget is already gone and no dialog
// opens, so the caller still hears back.
QCoro::Task<> openSettings(QPointer<QWidget> from, std::shared_ptr<PrinterConfigDatasource> config,
                           std::shared_ptr<ThermalPrinterServiceContract> printer, std::shared_ptr<TimerFactory> timers,
                           std::function<void()> closed)
{
    if (from) {
        ui::ModalRoute* route = PrinterConfigModal::present(from, std::move(config), std::move(printer), std::move(timers));
        const auto result = co_await ui::AppModal::result(route);
        Q_UNUSED(result);
    }
    if (closed)
        closed();
}

// Read from the store on each call, so a new alias shows at the next request.
std::optional<QString> savedPrinterLabel(ServiceLocator& locator)
{
    auto ds = locator.get<PrinterConfigDatasource>();
    const auto saved = ds->load();
    if (!saved)
        return std::nullopt;
    return ds->displayName(saved->url, saved->name);
}

} // namespace

void bindPrintingToKit(ui::KitEnvironment& env, ServiceLocator& locator, QObject* owner)
{
    // The hooks hold the locator by reference and check this guard before using it, so the locator
    // must live at least as long as owner.
    const QPointer<QObject> guard(owner);
    env.hooks.openPrinterConfig = [guard, &locator](QWidget* from, std::function<void()> closed) {
        if (!guard) {
            if (closed)
                closed();
            return;
        }
        // Resolved here rather than in the task, so a missing registration is not swallowed by it.
        openSettings(from, locator.get<PrinterConfigDatasource>(), locator.get<ThermalPrinterServiceContract>(),
                     locator.get<TimerFactory>(), std::move(closed));
    };
    env.hooks.configuredPrinterLabel = [guard, &locator]() -> std::optional<QString> {
        return guard ? savedPrinterLabel(locator) : std::nullopt;
    };
    // Calls done before returning, with none once the owner is gone.
    env.hooks.loadPrinterName = [guard, &locator](std::function<void(std::optional<QString>)> done) {
        done(guard ? savedPrinterLabel(locator) : std::nullopt);
    };
}

} // namespace tavrin::printing
