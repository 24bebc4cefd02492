/*
 * Builds the environment that the customer and scanner screens work from, and plugs those screens
 * into the till. The environment gathers blocs, use cases and callbacks from the providers;
 * wireTillScreens() hangs the screens on the till's hooks, and registerPosScreenPages() puts two
 * of them under routes of their own. Each call of posScreensEnvironment() makes a new environment,
 * which stays alive through the shared pointers held by the hooks and pages that use it.
 */
#include "app/root/pos_screens_pages.h"

#include "app/root/app_providers.h"
#include "core/components/database/database.h"
#include "core/routing/navigator.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/time/clock.h"
#include "features/point_of_sale/application/pos_customer_use_case.h"
#include "features/point_of_sale/application/watch_catalog_use_case.h"
#include "features/point_of_sale/view/customers/customers_page.h"
#include "features/point_of_sale/view/customers/pos_customer_selection.h"
#include "features/point_of_sale/view/scanner/camera_scanner_pane.h"
#include "features/point_of_sale/view/scanner/scanner_overlay.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "features/point_of_sale/view/sheet/pos_product_note_modal.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/till/till_environment.h"

#include <QPointer>

namespace tavrin {

std::shared_ptr<pos::PosScreensEnvironment> posScreensEnvironment(AppProviders& providers, Navigator& navigator)
{
    auto env = std::make_shared<pos::PosScreensEnvironment>();
    env->orders = providers.read<pos::PosOrdersBloc>();
    env->catalog = providers.read<pos::PosCatalogBloc>();
    env->customers = providers.read<pos::PosCustomersBloc>();
    env->scanner = providers.read<pos::PosScannerBloc>();
    env->customerUseCase = providers.read<pos::PosCustomerUseCase>();
    env->catalogUseCase = providers.read<pos::WatchCatalogUseCase>();
    auto timers = providers.read<TimerFactory>();
    auto clock = providers.read<Clock>();
    // Timers and clock are kept as plain pointers, and the shared ones here end with this
    // function, so something else must keep both alive while the screens run.
    env->timers = timers.get();
    env->clock = clock.get();
    // Without a database the watch hook is left unset. With one, the hook shares ownership of it.
    if (auto database = providers.read<db::AppDatabase>()) {
        env->watchBootstrapPhase = [database](QObject* context, std::function<void(const QString&)> sink) {
            // A failed read is dropped: the sink hears only phases that were read, never an error.
            return database->syncDao().watchBootstrapPhase(context, [sink](const db::DbResult<QString>& phase) {
                if (phase)
                    sink(*phase);
            });
        };
    }
    // Turns null when the navigator is destroyed, so a late tap on leave or back does nothing.
    QPointer<Navigator> nav(&navigator);
    env->leave = [nav] {
        if (nav)
            nav->pop();
    };
    env->back = env->leave;
    return env;
}

// Call this after till.go has been set, because the scanner hook takes its own copy of it below.
void wireTillScreens(pos::TillEnvironment& till, AppProviders& providers, Navigator& navigator)
{
    auto env = posScreensEnvironment(providers, navigator);
    if (env->customers)
        env->customers->add(pos::customers_event::Started{});
    // A copy, so replacing till.go later would not reach the scanner. Capturing the till itself
    // would tie the hook to the lifetime of that reference.
    auto go = till.go;
    till.scannerView = [env, go](bool narrow, QWidget* parent) -> QWidget* {
        return new pos::scanner::ScannerOverlay(env, narrow, go, parent);
    };
    till.selectCustomer = [env](QWidget* context) {
        // The flow has started by the time the call returns and goes on without its task object,
        // so the result needs no keeping.
        auto run = pos::customers::PosCustomerSelectionFlow::onSelectCustomerTap(context, env);
        Q_UNUSED(run);
    };
    // Adapts the modal's optional text to the till's plain string. A line noted "no onions" whose
    // quantity goes to 3 with no text given is submitted as 3 and "no onions".
    till.noteModal = [](QWidget* context, const pos::PosItemEntity& item, int quantity, const QString& note,
                        std::function<void(int, const QString&)> onSubmit) {
        // A blank note leaves the line's own note as it was.
        pos::sheet::PosProductNoteModal(context, quantity, item, note,
                                        [onSubmit, note](int q, std::optional<QString> text) -> QCoro::Task<void> {
                                            onSubmit(q, text.value_or(note));
                                            co_return;
                                        });
    };
    // The modal expects a coroutine, so the plain callback is wrapped in one that finishes at
    // once. With an empty callback, confirming just completes.
    till.confirmDelete = [](QWidget* context, const QString& title, const QString& message, const QString& confirm,
                            std::function<void()> onConfirm) {
        pos::sheet::PosDeleteConfirmationModal(context, title, message, confirm, [onConfirm]() -> QCoro::Task<void> {
            if (onConfirm)
                onConfirm();
            co_return;
        });
    };
}

void registerPosScreenPages(Navigator& navigator)
{
    // The providers are looked up when the page is built, not when it is registered. The route's
    // extra value is passed on to the page as a string.
    navigator.registerPage(AppRoute::customersPage, [&navigator](const RouterState& state) -> QWidget* {
        return new pos::customers::CustomersPage(posScreensEnvironment(AppProviders::ofRoot(), navigator), state.extraAs<QString>());
    });
    // Each visit gets a camera reader of its own; without a camera it says there is none.
    navigator.registerPage(AppRoute::posCameraScanner, [&navigator](const RouterState& state) -> QWidget* {
        // Looked up on each visit, for the environment and for the camera controller alike.
        AppProviders& providers = AppProviders::ofRoot();
        return new pos::scanner::CameraScannerPane(posScreensEnvironment(providers, navigator), cameraScannerBackAction(state),
                                                   providers.locator().get<scanning::CameraController>());
    });
}

} // namespace tavrin
