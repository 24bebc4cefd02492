/*
 * Registers the point of sale's routes and builds, from the service locator, the environments of
 * callbacks its screens work through. A page gets a new environment each time its route is built,
 * while the blocs in it come from the shared scope, so successive pages work on the same orders,
 * catalogue and customers. Widgets reach the database, sync, printing and navigation through these
 * closures, which hold shared pointers to the services they call. The till's environment is filled
 * in steps, and its navigation callback has to be set before the scanner is wired, because the
 * wiring copies it.
 */
#include "features/point_of_sale/view/pos_pages.h"

#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/di/shared_scope.h"
#include "core/failures/failure_text.h"
#include "core/logging/log.h"
#include "core/logging/logger.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/printing/data/thermal_printer_service.h"
#include "core/printing/domain/platform_printing.h"
#include "core/printing/view/printer_config_modal.h"
#include "core/routing/navigation_service.h"
#include "core/routing/global_search_prefill.h"
#include "core/routing/navigator.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/point_of_sale/application/close_session_use_cases.h"
#include "features/point_of_sale/application/create_order_use_case.h"
#include "features/point_of_sale/application/pos_customer_use_case.h"
#include "features/point_of_sale/application/watch_catalog_use_case.h"
#include "features/point_of_sale/data/mappers/cashier_mapper.h"
#include "features/point_of_sale/data/mappers/pos_mappers.h"
#include "features/point_of_sale/data/pdf/pdf_render_worker.h"
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/data/repositories/stored_reference_sequence.h"
#include "features/point_of_sale/pos_registrations.h"
#include "features/point_of_sale/view/closing/close_session_modal.h"
#include "features/point_of_sale/view/customers/customers_page.h"
#include "features/point_of_sale/view/customers/pos_customer_selection.h"
#include "features/point_of_sale/view/history/order_details_page.h"
#include "features/point_of_sale/view/history/order_history_page.h"
#include "features/point_of_sale/view/payment/payment_collection_pane.h"
#include "features/point_of_sale/view/payment/payment_pane.h"
#include "features/point_of_sale/view/payment/receipt_printer.h"
#include "features/point_of_sale/view/scanner/camera_scanner_pane.h"
#include "features/point_of_sale/view/scanner/scanner_overlay.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "features/point_of_sale/view/sheet/pos_product_note_modal.h"
#include "features/point_of_sale/view/state/catalog_tab_link.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/near_pay_bloc.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/state/pos_session_gate_bloc.h"
#include "features/point_of_sale/view/till/till_environment.h"
#include "features/point_of_sale/view/till/till_shell.h"

#include <QPointer>

namespace tavrin::pos {

namespace {

// The till's containers as the standing root shares them: the root closes them when it goes, so
// no catalogue query, customer watch or terminal retry outlives the screens.
template <class T>
std::shared_ptr<T> shared(ServiceLocator& sl)
{
    // Goes through the scope instead of asking the locator for T directly, so callers work on the
    // scope's own instance. The scope is dereferenced at once and must be registered before any
    // page is built.
    return sl.get<SharedScope>()->read<T>();
}

// Who opened the till session now open, for the receipts and their reprints; none without one.
std::function<QCoro::Task<std::optional<PosCashier>>()> activeSessionCashier(std::shared_ptr<db::AppDatabase> database)
{
    return [database]() -> QCoro::Task<std::optional<PosCashier>> {
        // A coroutine lambda's captures live in the closure, not in the coroutine frame, so
        // `database` is used only before the first suspension; after it the body touches locals
        // alone.
        auto pending = database->sessionDao().getActiveSessionWithoutTokens();
        const auto session = co_await std::move(pending);
        // Three cases end here: the read failed, no session is open, or the session has no cashier
        // info. The caller sees the same nullopt for each.
        if (!session || !*session || !(*session)->cashierInfo)
            co_return std::nullopt;
        co_return CashierInfoToCashier::toCashier(*(*session)->cashierInfo);
    };
}

std::shared_ptr<HistoryEnvironment> historyEnvironment(ServiceLocator& sl, Navigator& navigator)
{
    // Called for each visit to a history or details page, so nothing set on one page's environment
    // carries over to another's.
    auto env = std::make_shared<HistoryEnvironment>();
    auto database = sl.get<db::AppDatabase>();
    env->orders = sl.get<CreateOrderUseCase>();
    // A successful read with no open session is passed on as nullopt, but a failed read is
    // dropped. With session 7 open the sink gets 7, after closing it gets nullopt, and an error in
    // between leaves the 7 standing.
    env->watchOpenSessionId = [database](QObject* context, std::function<void(std::optional<qint64>)> sink) {
        return database->sessionDao().watchActiveSession(context, [sink](const db::DbResult<std::optional<db::PosSession>>& s) {
            if (s)
                sink(*s ? std::optional<qint64>((*s)->id) : std::nullopt);
        });
    };
    // When the locator gives null here, `session` keeps its default value.
    if (auto source = sl.get<PosSessionContextSource>())
        env->session = *source;
    // The reprint names who opened the till session, as the sale's receipt does.
    env->cashier = activeSessionCashier(database);
    env->receiptPdf = sl.get<ReceiptPdfService>();
    env->printer = sl.get<printing::ThermalPrinterServiceContract>();
    // Only a raw pointer is stored and the temporary shared pointer ends with this statement, so
    // the factory must stay owned elsewhere for as long as a page uses it.
    env->timers = sl.get<TimerFactory>().get();
    // The environment can outlive the navigator. QPointer turns null when that object is
    // destroyed, which makes both callbacks below do nothing instead of using a dead pointer.
    QPointer<Navigator> nav(&navigator);
    env->openDetails = [nav](const PosOrderEntity& order) {
        if (nav)
            nav->push(AppRoute::posOrderDetails, order);
    };
    env->back = [nav] {
        if (nav)
            nav->pop();
    };
    return env;
}

void registerOrderHistoryPages(Navigator& navigator, ServiceLocator* locator)
{
    // Both routes share this builder and differ only in `details`. It holds the navigator by
    // reference and the locator by pointer and is kept by the registered pages, so both objects
    // must outlive the registrations.
    auto build = [&navigator, locator](const RouterState& state, bool details) -> QWidget* {
        auto env = historyEnvironment(*locator, navigator);
        if (details) {
            // An order passed along with the route wins over an id in the query. An order with id
            // 42 opens the page with 42 and that order as its initial content; a query id of 42
            // opens it with 42 and no initial order.
            std::optional<PosOrderEntity> initial = state.extraAs<PosOrderEntity>();
            std::optional<qint64> id = initial ? std::optional<qint64>(initial->id) : orderIdFromQuery(state);
            if (id)
                return new history::OrderDetailsPage(env, *id, initial);
        }
        // Also reached from the details route when neither an order nor an id came with it, so the
        // user lands on the table and not on an empty details page.
        return new history::OrderHistoryTablePage(env);
    };
    navigator.registerPage(AppRoute::posOrderHistory, [build](const RouterState& s) { return build(s, false); });
    navigator.registerPage(AppRoute::posOrderDetails, [build](const RouterState& s) { return build(s, true); });
}

void fillCloseSession(TillEnvironment& till, ServiceLocator& sl)
{
    // Kept alive by the `closeSession` closure at the end; the till itself holds no other
    // reference to it.
    auto env = std::make_shared<ClosingEnvironment>();
    auto database = sl.get<db::AppDatabase>();
    auto figures = sl.get<LoadCloseSessionDataUseCase>();
    auto sync = sl.get<PosSyncActions>();
    auto orders = shared<PosOrdersBloc>(sl);
    auto report = sl.get<BuildShiftReportUseCase>();
    auto platform = sl.get<printing::PlatformPrinting>();
    env->loadFigures = [figures] { return figures->call(); };
    env->triggerPush = [sync] { sync->triggerPush(); };
    // A failed count is not reported as 0, which would read as nothing left to send; the sink
    // simply isn't called and the last good number stays.
    env->watchPending = [database](qint64 sessionId, QObject* context, std::function<void(qint64)> sink) {
        return database->syncDao().watchPendingOrderCountForSession(sessionId, context, [sink](const db::DbResult<qint64>& n) {
            if (n)
                sink(*n);
        });
    };
    // Asks the bloc at the moment of the call, so a card payment begun after the till was built is
    // counted too.
    env->openCardPayment = [orders] { return orders->state().hasOpenCardPayment(); };
    // The locator this root was built over, which need not be the process-wide one.
    ServiceLocator* locator = &sl;
    // The gate is looked up on each call and not while the till is built. The locator is held by
    // plain pointer, so it must outlive this environment.
    env->makeGate = [locator] { return locator->get<PosSessionGateBloc>(); };
    env->buildReport = [report](QString lang, CloseSessionData data) { return report->call(std::move(lang), std::move(data)); };
    // The PDF, job name and context are taken by value because they must live in the coroutine's
    // frame while the dialog is open. The task ends when the dialog's task does, and no outcome is
    // passed to the caller.
    env->printReport = [platform](QByteArray pdf, QString jobName, QPointer<QObject> context) -> QCoro::Task<void> {
        printing::PrintJob job;
        job.pdf = std::move(pdf);
        job.page = printing::PageFormat::of(printing::PaperFormat::a4);
        job.documentName = std::move(jobName);
        job.fixedLayout = false;
        auto dialog = platform->printWithDialog(std::move(job), context);
        co_await std::move(dialog);
    };
    // Only queues the event: the caller goes on without waiting for the terminal's answer.
    env->reconcile = [locator] { shared<NearPayBloc>(*locator)->add(near_pay_event::Reconcile{}); };
    // Uses the root navigator, looked up when called, and not the one the till page was registered
    // with. Without a root navigator the step does nothing.
    env->goLanding = [] {
        if (Navigator* nav = NavigationService::rootNavigator())
            nav->go(AppRoute::landing);
    };
    till.closeSession = [env](QWidget* context) { return closing::CloseSessionModal::show(env, QPointer<QWidget>(context)); };
}

std::shared_ptr<PosScreensEnvironment> posScreensEnvironment(ServiceLocator& sl, Navigator& navigator)
{
    // Serves the till's overlays as well as the customers and camera pages. Each caller gets its
    // own struct, but the blocs in it are the shared ones, so a customer chosen on one screen is
    // in the same bloc the others read.
    auto env = std::make_shared<PosScreensEnvironment>();
    env->orders = shared<PosOrdersBloc>(sl);
    env->catalog = shared<PosCatalogBloc>(sl);
    env->customers = shared<PosCustomersBloc>(sl);
    env->scanner = shared<PosScannerBloc>(sl);
    env->customerUseCase = sl.get<PosCustomerUseCase>();
    env->catalogUseCase = sl.get<WatchCatalogUseCase>();
    auto timers = sl.get<TimerFactory>();
    auto clock = sl.get<Clock>();
    // The two locals give up their references on return, so the timer factory and the clock must
    // be kept alive by another owner.
    env->timers = timers.get();
    env->clock = clock.get();
    // Without a database the watch is left unset, so a screen has to test the callback before
    // calling it.
    if (auto database = sl.get<db::AppDatabase>()) {
        env->watchBootstrapPhase = [database](QObject* context, std::function<void(const QString&)> sink) {
            return database->syncDao().watchBootstrapPhase(context, [sink](const db::DbResult<QString>& phase) {
                if (phase)
                    sink(*phase);
            });
        };
    }
    QPointer<Navigator> nav(&navigator);
    env->leave = [nav] {
        if (nav)
            nav->pop();
    };
    // Copies the callback as it is now, so it has to follow the assignment of `leave`; a later
    // change to one doesn't reach the other.
    env->back = env->leave;
    return env;
}

void wireTillScreens(TillEnvironment& till, ServiceLocator& sl, Navigator& navigator)
{
    auto env = posScreensEnvironment(sl, navigator);
    // `till.go` must already be set, since an empty function would be copied just as silently.
    // Copying it also spares the closure a reference back to the till that stores it.
    auto go = till.go;
    till.scannerView = [env, go](bool narrow, QWidget* parent) -> QWidget* {
        return new scanner::ScannerOverlay(env, narrow, go, parent);
    };
    till.selectCustomer = [env](QWidget* context) {
        // The flow's result is dropped: this callback starts the selection and tells its caller
        // nothing about the choice.
        auto run = customers::PosCustomerSelectionFlow::onSelectCustomerTap(context, env);
        Q_UNUSED(run);
    };
    till.noteModal = [](QWidget* context, const PosItemEntity& item, int quantity, const QString& note,
                        std::function<void(int, const QString&)> onSubmit) {
        // A blank note leaves the line's own note as it was.
        sheet::PosProductNoteModal(context, quantity, item, note,
                                        [onSubmit, note](int q, std::optional<QString> text) -> QCoro::Task<void> {
                                            // Only an absent text falls back to the old note. For
                                            // a line noted "no ice", submitting 3 without a text
                                            // calls onSubmit(3, "no ice"), while a text that is
                                            // present but empty is passed on as empty.
                                            onSubmit(q, text.value_or(note));
                                            // Nothing is awaited here; the co_return is what makes
                                            // the lambda a coroutine, as its Task return type
                                            // requires.
                                            co_return;
                                        });
    };
    till.confirmDelete = [](QWidget* context, const QString& title, const QString& message, const QString& confirm,
                            std::function<void()> onConfirm) {
        sheet::PosDeleteConfirmationModal(context, title, message, confirm, [onConfirm]() -> QCoro::Task<void> {
            // The delete callback may be unset; confirming then completes without doing anything.
            if (onConfirm)
                onConfirm();
            co_return;
        });
    };
}

void registerPosScreenPages(Navigator& navigator, ServiceLocator* locator)
{
    navigator.registerPage(AppRoute::customersPage, [&navigator, locator](const RouterState& state) -> QWidget* {
        // The route's extra seeds the search field, so the page can open already filtered.
        return new customers::CustomersPage(posScreensEnvironment(*locator, navigator), initialSearchText(state.extra));
    });
    // Each visit gets a camera reader of its own; without a camera it says there is none.
    navigator.registerPage(AppRoute::posCameraScanner, [&navigator, locator](const RouterState& state) -> QWidget* {
        return new scanner::CameraScannerPane(posScreensEnvironment(*locator, navigator), cameraScannerBackAction(state),
                                              locator->get<scanning::CameraController>());
    });
}

// The payment screens' steps: the session's configuration, the terminal, the sale's end and the printer.
std::shared_ptr<payment::PaymentEnvironment> paymentEnvironment(ServiceLocator& sl)
{
    auto env = std::make_shared<payment::PaymentEnvironment>();
    env->orders = shared<PosOrdersBloc>(sl);
    env->nearPay = shared<NearPayBloc>(sl);
    auto timers = sl.get<TimerFactory>();
    env->timers = timers.get();
    auto database = sl.get<db::AppDatabase>();
    // Read afresh on each call, so a session opened or changed since the till was built is
    // respected. A failed read, no open session and a row that can't be turned into an entity all
    // give nullopt.
    env->paymentConfig = [database]() -> QCoro::Task<std::optional<PosConfigurationEntity>> {
        auto pending = database->sessionDao().getActiveSessionWithoutTokens();
        const auto session = co_await std::move(pending);
        if (!session || !*session)
            co_return std::nullopt;
        // The first star opens the database result and the second the optional inside it; the
        // check above covers both, and the mapping can still come back empty.
        const auto entity = PosSessionToEntity::toEntity(**session);
        if (!entity)
            co_return std::nullopt;
        co_return entity->configuration;
    };
    auto terminal = shared<NearPayServiceContract>(sl);
    env->closeTerminal = [terminal] { terminal->close(); };
    auto finalize = sl.get<FinalizeSaleUseCase>();
    env->finalize = [finalize](SectionState tab) { return finalize->finalize(tab.saleTab()); };
    auto pdf = sl.get<ReceiptPdfService>();
    env->renderReceipt = [pdf](ReceiptData receipt) -> QCoro::Task<std::optional<QByteArray>> {
        // The receipt is moved into the render task, so this coroutine must not read it
        // afterwards.
        auto render = renderReceiptOffThread(pdf, std::move(receipt));
        const printing::RenderedPdf out = co_await std::move(render);
        // The caller gets the bytes or nothing: a render that produced none becomes nullopt,
        // without a reason.
        co_return out.bytes ? std::optional<QByteArray>(*out.bytes) : std::nullopt;
    };
    env->printer = payment::receiptPrinterOver(sl.get<printing::ThermalPrinterServiceContract>());
    return env;
}

std::shared_ptr<TillEnvironment> tillEnvironment(ServiceLocator& sl, Navigator& navigator)
{
    // Closures stored in this environment must not capture `env` itself: a shared pointer held by
    // its own member would form a cycle and the environment would never be freed. They capture the
    // single services they need instead.
    auto env = std::make_shared<TillEnvironment>();
    env->orders = shared<PosOrdersBloc>(sl);
    env->catalog = shared<PosCatalogBloc>(sl);
    auto database = sl.get<db::AppDatabase>();
    auto sync = sl.get<PosSyncActions>();
    auto references = sl.get<StoredReferenceSequence>();
    auto timers = sl.get<TimerFactory>();
    auto clock = sl.get<Clock>();
    env->timers = timers.get();
    env->clock = clock.get();
    // This watch and the two below forward good reads only, so after a failed one the till keeps
    // showing the last value it received.
    env->watchBootstrapPhase = [database](QObject* context, std::function<void(const QString&)> sink) {
        return database->syncDao().watchBootstrapPhase(context, [sink](const db::DbResult<QString>& phase) {
            if (phase)
                sink(*phase);
        });
    };
    env->watchDatasetProgress = [database](QObject* context,
                                           std::function<void(const std::vector<db::DatasetSyncProgressData>&)> sink) {
        return database->syncDao().watchAllDatasetProgress(
            context, [sink](const db::DbResult<std::vector<db::DatasetSyncProgressData>>& rows) {
                if (rows)
                    sink(*rows);
            });
    };
    env->watchOutbox = [database](QObject* context, std::function<void(const db::OutboxSummary&)> sink) {
        return database->syncDao().watchOutboxSummary(context, [sink](const db::DbResult<db::OutboxSummary>& summary) {
            if (summary)
                sink(*summary);
        });
    };
    env->sendNow = [sync] {
        // The hook is optional; when it isn't set, sending now does nothing.
        if (sync->sendRefusedAgain)
            sync->sendRefusedAgain();
    };
    env->reloadAll = [sync]() -> QCoro::Task<std::optional<QString>> {
        auto pending = sync->reloadAll();
        const Result<void> result = co_await std::move(pending);
        // Here nullopt means success and a string is the error to show, the reverse of the other
        // optional results in this function.
        if (result)
            co_return std::nullopt;
        // The cashier's words in the active language; the failure's own line is for the log.
        qCWarning(lcApp).noquote() << "The till's full reload failed:" << failureText(result.error());
        co_return ui::defaultKitEnv()->text(result.error().exception.message());
    };
    env->lastSequence = [references]() -> QCoro::Task<std::optional<int>> {
        auto pending = references->last();
        const Result<qint64> last = co_await std::move(pending);
        if (!last) {
            // The failure is logged and given back as nullopt, so the caller can tell an
            // unreadable sequence from a real value such as 0.
            logger().logZoneError(QStringLiteral("Till: the day's order sequence could not be read: ")
                                  + last.error().exception.cause());
            co_return std::nullopt;
        }
        // The stored number is a qint64 narrowed to int, so it has to stay within 2,147,483,647.
        co_return int(*last);
    };
    env->cashier = activeSessionCashier(database);
    // The init captures copy the two bloc pointers out of `env`, so the closure doesn't hold the
    // environment that holds it.
    env->linkCatalogToTabs = [orders = env->orders, catalog = env->catalog](QObject* page) {
        new CatalogTabLink(orders, catalog, page);
    };
    auto customers = shared<PosCustomersBloc>(sl);
    // Building the till starts no customer work; the event goes out when the till calls this.
    env->startCustomers = [customers] { customers->add(customers_event::Started{}); };
    auto scanner = shared<PosScannerBloc>(sl);
    env->scannerOpened = [scanner] { scanner->add(scanner_event::Opened{}); };
    // One payment environment serves both panes, so they share the same blocs, terminal and
    // printer; the two closures keep it alive together.
    auto payment = paymentEnvironment(sl);
    env->paymentPane = [payment](QWidget* parent) -> QWidget* { return new payment::PaymentPane(payment, parent); };
    env->collectionPane = [payment](QWidget* parent) -> QWidget* {
        return new payment::PaymentCollectionPane(payment, parent);
    };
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
    auto printerConfig = sl.get<printing::PrinterConfigDatasource>();
    auto printerService = sl.get<printing::ThermalPrinterServiceContract>();
    // Captures the shared pointer to the timer factory, not the raw one, which also keeps the
    // factory behind `env->timers` alive while this callback is stored.
    env->printerSettings = [printerConfig, printerService, timers](QWidget* context) {
        if (context)
            (void)printing::PrinterConfigModal::present(context, printerConfig, printerService, timers);
    };
    fillCloseSession(*env, sl);
    // Has to come after `env->go` is set above, because the scanner takes its copy of that
    // callback here.
    wireTillScreens(*env, sl, navigator);
    return env;
}

void registerTillPage(Navigator& navigator, ServiceLocator* locator)
{
    // The whole environment is rebuilt each time the landing route is built, from whatever the
    // locator holds at that time.
    navigator.registerPage(AppRoute::posLanding, [&navigator, locator](const RouterState&) -> QWidget* {
        return new till::PosShellPage(tillEnvironment(*locator, navigator));
    });
}

} // namespace

void registerPointOfSalePages(Navigator& navigator, ServiceLocator& sl)
{
    // These calls only store builders. No service is resolved until a route is opened, so
    // registration can come before the services are ready, but the navigator and locator must
    // outlive the stored builders.
    registerTillPage(navigator, &sl);
    registerOrderHistoryPages(navigator, &sl);
    registerPosScreenPages(navigator, &sl);
}

} // namespace tavrin::pos
