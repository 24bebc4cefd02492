#include "core/printing/view/printing_kit_binding.h"

#include "core/di/service_locator.h"
#include "core/printing/view/printer_config_modal.h"
#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"

#include <QWidget>

namespace tavrin::printing {

namespace {

QCoro::Task<> openSettings(QPointer<QWidget> from, ServiceLocator& locator, std::function<void()> closed)
{
    if (from && locator.isRegistered<PrinterConfigDatasource>() && locator.isRegistered<ThermalPrinterServiceContract>()) {
        ui::ModalRoute* route = PrinterConfigModal::present(from, locator.get<PrinterConfigDatasource>(),
                                                            locator.get<ThermalPrinterServiceContract>(),
                                                            locator.get<TimerFactory>());
        const auto result = co_await ui::AppModal::result(route);
        Q_UNUSED(result);
    }
    if (closed)
        closed();
}

std::optional<QString> savedPrinterLabel(ServiceLocator& locator)
{
    if (!locator.isRegistered<PrinterConfigDatasource>())
        return std::nullopt;
    auto ds = locator.get<PrinterConfigDatasource>();
    const auto saved = ds->load();
    if (!saved)
        return std::nullopt;
    return ds->displayName(saved->url, saved->name);
}

} // namespace

void bindPrintingToKit(ui::KitEnvironment& env, ServiceLocator& locator, QObject* owner)
{
    const QPointer<QObject> guard(owner);
    env.hooks.openPrinterConfig = [guard, &locator](QWidget* from, std::function<void()> closed) {
        if (!guard) {
            if (closed)
                closed();
            return;
        }
        openSettings(from, locator, std::move(closed));
    };
    env.hooks.configuredPrinterLabel = [guard, &locator]() -> std::optional<QString> {
        return guard ? savedPrinterLabel(locator) : std::nullopt;
    };
    env.hooks.loadPrinterName = [guard, &locator](std::function<void(std::optional<QString>)> done) {
        done(guard ? savedPrinterLabel(locator) : std::nullopt);
    };
}

} // namespace tavrin::printing
