/*
 * Connects the order history, order details and close-session screens to the services of the
 * application. Each screen gets an environment, a shared struct of services and closures, so it
 * needs no access to the providers itself. A history environment is built anew for each page,
 * while one closing environment is made per till and shared by every showing of the modal.
 */
#include "app/root/closing_pages.h"

#include "app/root/app_providers.h"
#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/printing/data/thermal_printer_service.h"
#include "core/printing/domain/platform_printing.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"
#include "features/point_of_sale/application/close_session_use_cases.h"
#include "features/point_of_sale/application/create_order_use_case.h"
#include "features/point_of_sale/data/mappers/cashier_mapper.h"
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/view/closing/close_session_modal.h"
#include "features/point_of_sale/view/history/order_details_page.h"
#include "features/point_of_sale/view/history/order_history_page.h"
#include "features/point_of_sale/view/state/near_pay_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_session_gate_bloc.h"
#include "features/point_of_sale/view/till/till_environment.h"
#include "features/sync/application/sync_engine.h"

#include <QPointer>

#include <stdexcept>

namespace tavrin {

namespace {

std::shared_ptr<pos::HistoryEnvironment> historyEnvironment(AppProviders& providers, Navigator& navigator)
{
    auto env = std::make_shared<pos::HistoryEnvironment>();
    auto database = providers.read<db::AppDatabase>();
    env->orders = providers.read<pos::CreateOrderUseCase>();
    env->watchOpenSessionId = [database](QObject* context, std::function<void(std::optional<qint64>)> sink) {
        // The result has two layers. A failed read is not passed on, so the listener keeps the
        // last id it got; a successful read without an open session sends an empty id.
        return database->sessionDao().watchActiveSession(context, [sink](const db::DbResult<std::optional<db::PosSession>>& s) {
            if (s)
                sink(*s ? std::optional<qint64>((*s)->id) : std::nullopt);
        });
    };
    // Without a context source the session keeps the default of a new environment.
    if (auto source = providers.read<pos::PosSessionContextSource>())
        env->session = *source;
    // The reprint names who opened the till session, as the sale's receipt does.
    env->cashier = activeSessionCashier(database);
    env->receiptPdf = providers.read<pos::ReceiptPdfService>();
    env->printer = providers.read<printing::ThermalPrinterServiceContract>();
    QPointer<Navigator> nav(&navigator);
    env->openDetails = [nav](const pos::PosOrderEntity& order) {
        if (nav)
            nav->push(AppRoute::posOrderDetails, order);
    };
    env->back = [nav] {
        if (nav)
            nav->pop();
    };
    return env;
}

} // namespace

// The session is read at each call of the returned function, so a cashier change between two
// reprints is picked up.
std::function<QCoro::Task<std::optional<pos::PosCashier>>()> activeSessionCashier(std::shared_ptr<db::AppDatabase> database)
{
    return [database]() -> QCoro::Task<std::optional<pos::PosCashier>> {
        // `database` is used before the first suspension on purpose or not at all: a coroutine
        // lambda's captures live in the closure, not in the coroutine frame, so reading it after
        // co_await would require the closure to be still alive.
        auto pending = database->sessionDao().getActiveSession();
        const auto session = co_await std::move(pending);
        // A failed read, no open session and a session without cashier details all end the same
        // way, with no cashier.
        if (!session || !*session || !(*session)->cashierInfo)
            co_return std::nullopt;
        co_return pos::CashierInfoToCashier::toCashier(*(*session)->cashierInfo);
    };
}

void registerOrderHistoryPages(Navigator& navigator)
{
    auto build = [&navigator](const RouterState& state, bool details) -> QWidget* {
        auto env = historyEnvironment(AppProviders::ofRoot(), navigator);
        if (details) {
            // An order pushed by openDetails comes as the route's extra and supplies both the id
            // and the first content. Otherwise the id is taken from the query and the page starts
            // without an order. With neither, the code falls through to the history table.
            std::optional<pos::PosOrderEntity> initial = state.extraAs<pos::PosOrderEntity>();
            std::optional<qint64> id = initial ? std::optional<qint64>(initial->id) : orderIdFromQuery(state);
            if (id)
                return new pos::history::OrderDetailsPage(env, *id, initial);
        }
        return new pos::history::OrderHistoryTablePage(env);
    };
    navigator.registerPage(AppRoute::posOrderHistory, [build](const RouterState& s) { return build(s, false); });
    navigator.registerPage(AppRoute::posOrderDetails, [build](const RouterState& s) { return build(s, true); });
}

void fillCloseSession(pos::TillEnvironment& till, AppProviders& providers)
{
    auto env = std::make_shared<pos::ClosingEnvironment>();
    auto database = providers.read<db::AppDatabase>();
    auto figures = providers.read<pos::LoadCloseSessionDataUseCase>();
    auto engine = providers.read<sync::SyncEngine>();
    auto orders = providers.read<pos::PosOrdersBloc>();
    auto report = providers.read<pos::BuildShiftReportUseCase>();
    auto platform = providers.read<printing::PlatformPrinting>();
    env->loadFigures = [figures] { return figures->call(); };
    env->triggerPush = [engine] {
        // The result is dropped, so closing does not wait for the push; progress is seen through
        // watchPending.
        auto push = engine->triggerPush();
        Q_UNUSED(push);
    };
    env->watchPending = [database](qint64 sessionId, QObject* context, std::function<void(qint64)> sink) {
        return database->syncDao().watchPendingOrderCountForSession(sessionId, context, [sink](const db::DbResult<qint64>& n) {
            // A failed count is not reported as zero, which would look like nothing is left to
            // send.
            if (n)
                sink(*n);
        });
    };
    env->openCardPayment = [orders] { return orders->state().hasOpenCardPayment(); };
    // The locator this root was built over, which need not be the process-wide one.
    ServiceLocator* locator = &providers.locator();
    // Looked up when the modal asks, not while the till is being filled. The locator is a plain
    // pointer here and must outlive the till's closeSession function.
    env->makeGate = [locator] { return locator->get<pos::PosSessionGateBloc>(); };
    env->buildReport = [report](QString lang, pos::CloseSessionData data) { return report->call(std::move(lang), std::move(data)); };
    // The parameters are taken by value because the coroutine keeps them in its frame while the
    // dialog is open; references could dangle by then.
    env->printReport = [platform](QByteArray pdf, QString jobName, QPointer<QObject> context) -> QCoro::Task<void> {
        printing::PrintJob job;
        job.pdf = std::move(pdf);
        job.page = printing::PageFormat::of(printing::PaperFormat::a4);
        job.documentName = std::move(jobName);
        job.fixedLayout = false;
        auto dialog = platform->printWithDialog(std::move(job), context);
        co_await std::move(dialog);
    };
    env->reconcile = [locator] { locator->get<pos::NearPayBloc>()->add(pos::near_pay_event::Reconcile{}); };
    // Uses the root navigator of the moment of the call and does nothing when there is none.
    env->goLanding = [] {
        if (Navigator* nav = NavigationService::rootNavigator())
            nav->go(AppRoute::landing);
    };
    // This closure keeps the environment alive, and with it the services captured above, for as
    // long as the till holds it.
    till.closeSession = [env](QWidget* context) { return pos::closing::CloseSessionModal::show(env, QPointer<QWidget>(context)); };
}

} // namespace tavrin
