/*
 * Builds the till page and everything it calls on. tillEnvironment() reads the services from the
 * providers and turns them into small callbacks, so the till's widgets need to know neither the
 * database nor the navigator. The payment panes share a second environment made by
 * paymentEnvironment(), and the closing flow and the remaining screens are added last by functions
 * from elsewhere in the root. The callbacks share ownership of the services they use but hold the
 * navigator weakly.
 */
#include "app/root/till_page.h"

#include "app/root/app_providers.h"
#include "app/root/closing_pages.h"
#include "app/root/pos_screens_pages.h"
#include "core/components/database/database.h"
#include "core/logging/logger.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/printing/data/thermal_printer_service.h"
#include "core/printing/view/printer_config_modal.h"
#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "features/point_of_sale/data/mappers/cashier_mapper.h"
#include "features/point_of_sale/data/mappers/pos_mappers.h"
#include "features/point_of_sale/data/pdf/pdf_render_worker.h"
#include "features/point_of_sale/data/repositories/stored_reference_sequence.h"
#include "features/point_of_sale/domain/services/reference_number_generator.h"
#include "features/point_of_sale/view/payment/payment_collection_pane.h"
#include "features/point_of_sale/view/payment/payment_pane.h"
#include "features/point_of_sale/view/payment/receipt_printer.h"
#include "features/point_of_sale/view/state/catalog_tab_link.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/near_pay_bloc.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/till/till_shell.h"
#include "features/sync/application/sync_engine.h"

#include <QPointer>

namespace tavrin {

namespace {

// The payment screens' steps: the session's configuration, the terminal, the sale's end and the printer.
std::shared_ptr<pos::payment::PaymentEnvironment> paymentEnvironment(AppProviders& providers)
{
    // The callbacks below capture the single service each needs, never this environment, which
    // would otherwise own itself and not be freed.
    auto env = std::make_shared<pos::payment::PaymentEnvironment>();
    env->orders = providers.read<pos::PosOrdersBloc>();
    env->nearPay = providers.read<pos::NearPayBloc>();
    auto timers = providers.read<TimerFactory>();
    // A plain pointer does not keep the factory alive, so something else has to while the payment
    // panes run.
    env->timers = timers.get();
    auto database = providers.read<db::AppDatabase>();
    env->paymentConfig = [database]() -> QCoro::Task<std::optional<pos::PosConfigurationEntity>> {
        auto pending = database->sessionDao().getActiveSessionWithoutTokens();
        const auto session = co_await std::move(pending);
        // Two different cases are tested: the read failed, or it worked and found no active
        // session. Both give none, as does a session the mapper cannot turn into an entity, so the
        // payment screens see one kind of missing configuration.
        if (!session || !*session)
            co_return std::nullopt;
        const auto entity = pos::PosSessionToEntity::toEntity(**session);
        if (!entity)
            co_return std::nullopt;
        co_return entity->configuration;
    };
    auto terminal = providers.read<pos::NearPayServiceContract>();
    env->closeTerminal = [terminal] { terminal->close(); };
    auto finalize = providers.read<pos::FinalizeSaleUseCase>();
    // The tab comes by value, so the sale is finalized from its state at the time of the call,
    // whatever happens to the tab afterwards.
    env->finalize = [finalize](pos::SectionState tab) { return finalize->finalize(tab.saleTab()); };
    auto pdf = providers.read<pos::ReceiptPdfService>();
    env->renderReceipt = [pdf](pos::ReceiptData receipt) -> QCoro::Task<std::optional<QByteArray>> {
        // Rendering leaves the calling thread, so the receipt is moved in and not shared with the
        // caller.
        auto render = pos::renderReceiptOffThread(pdf, std::move(receipt));
        const printing::RenderedPdf out = co_await std::move(render);
        // A render without bytes becomes none; no reason for it is passed on to the payment
        // screens.
        co_return out.bytes ? std::optional<QByteArray>(*out.bytes) : std::nullopt;
    };
    env->printer = pos::payment::receiptPrinterOver(providers.read<printing::ThermalPrinterServiceContract>());
    return env;
}

std::shared_ptr<pos::TillEnvironment> tillEnvironment(AppProviders& providers, Navigator& navigator)
{
    // Made anew for each till page and held by shared pointer.
    auto env = std::make_shared<pos::TillEnvironment>();
    env->orders = providers.read<pos::PosOrdersBloc>();
    env->catalog = providers.read<pos::PosCatalogBloc>();
    auto database = providers.read<db::AppDatabase>();
    auto engine = providers.read<sync::SyncEngine>();
    auto references = providers.read<pos::ReferenceNumberGenerator>();
    auto timers = providers.read<TimerFactory>();
    env->timers = timers.get();
    env->watchBootstrapPhase = [database](QObject* context, std::function<void(const QString&)> sink) {
        return database->syncDao().watchBootstrapPhase(context, [sink](const db::DbResult<QString>& phase) {
            // Only phases that were read reach the page. A failed read is skipped and leaves the
            // page with the last phase it was given.
            if (phase)
                sink(*phase);
        });
    };
    env->watchDatasetProgress = [database](QObject* context,
                                           std::function<void(const std::vector<db::DatasetSyncProgressData>&)> sink) {
        return database->syncDao().watchAllDatasetProgress(
            context, [sink](const db::DbResult<std::vector<db::DatasetSyncProgressData>>& rows) {
                // As with the phase, a failed read gives the sink no call at all, not an empty
                // list, which would look like no datasets.
                if (rows)
                    sink(*rows);
            });
    };
    // Here none means success, and a text is the failure to show. Testing the result as if a value
    // meant success would turn the meaning round.
    env->reloadAll = [engine]() -> QCoro::Task<std::optional<QString>> {
        auto pending = engine->reloadAll();
        const Result<void> result = co_await std::move(pending);
        if (result)
            co_return std::nullopt;
        co_return failureText(result.error());
    };
    env->lastSequence = [database, references]() -> QCoro::Task<std::optional<int>> {
        // The prefix is asked for on each call, not once while wiring, so the lookup uses the one
        // in force at that moment.
        auto pending = pos::StoredReferenceSequence::last(*database, references->prefix());
        const Result<qint64> last = co_await std::move(pending);
        if (!last) {
            // The caller gets only none and cannot tell why, so the cause is logged here before it
            // is lost.
            logger().logZoneError(QStringLiteral("Till: the day's order sequence could not be read: ")
                                  + last.error().exception.cause());
            co_return std::nullopt;
        }
        co_return int(*last);
    };
    env->cashier = activeSessionCashier(database);
    // Captures the two blocs and not env, since a hook holding its own environment would keep it
    // alive for good. Nothing here keeps a pointer to the new link; it is handed the page it
    // serves.
    env->linkCatalogToTabs = [orders = env->orders, catalog = env->catalog](QObject* page) {
        new pos::CatalogTabLink(orders, catalog, page);
    };
    auto customers = providers.read<pos::PosCustomersBloc>();
    // Wraps the event, so the till can start the customers without knowing their bloc.
    env->startCustomers = [customers] { customers->add(pos::customers_event::Started{}); };
    auto scanner = providers.read<pos::PosScannerBloc>();
    env->scannerOpened = [scanner] { scanner->add(pos::scanner_event::Opened{}); };
    // Built once and captured by both pane hooks, so the payment and collection panes work with
    // the same orders, terminal and printer.
    auto payment = paymentEnvironment(providers);
    env->paymentPane = [payment](QWidget* parent) -> QWidget* { return new pos::payment::PaymentPane(payment, parent); };
    env->collectionPane = [payment](QWidget* parent) -> QWidget* {
        return new pos::payment::PaymentCollectionPane(payment, parent);
    };
    // Turns null when the navigator is destroyed. The navigation hooks then do nothing, even if
    // the till calls them late.
    QPointer<Navigator> nav(&navigator);
    env->go = [nav](AppRoute route) {
        if (nav)
            nav->go(route);
    };
    env->leave = [nav] {
        if (nav)
            nav->pop();
    };
    // "Printer Settings": the printer dialog over this root's settings store and printer service.
    auto printerConfig = providers.read<printing::PrinterConfigDatasource>();
    auto printerService = providers.read<printing::ThermalPrinterServiceContract>();
    // Holds the timer factory by shared pointer, which also keeps the plain env->timers pointer
    // valid for as long as this hook exists. Without a widget to open over, the request is
    // ignored.
    env->printerSettings = [printerConfig, printerService, timers](QWidget* context) {
        if (context)
            (void)printing::PrinterConfigModal::present(context, printerConfig, printerService, timers);
    };
    fillCloseSession(*env, providers);
    // Has to come after env->go is set, because the scanner hook copies it during this call. Moved
    // further up, the scanner would be given an empty function.
    wireTillScreens(*env, providers, navigator);
    return env;
}

} // namespace

void registerTillPage(Navigator& navigator)
{
    // The builder runs when the route is opened, so each page it makes gets a fresh environment
    // from the root's providers at that time. It refers to the navigator directly, which therefore
    // must still exist whenever a page is built.
    navigator.registerPage(AppRoute::posLanding, [&navigator](const RouterState&) -> QWidget* {
        return new pos::till::PosShellPage(tillEnvironment(AppProviders::ofRoot(), navigator));
    });
}

} // namespace tavrin
