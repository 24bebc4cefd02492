/*
 * Registers the builders for the four inventory routes with the navigator. Each visit runs its
 * builder, which fills an environment from the service locator and hands it to a new page. The
 * pages share one inventory container, so what one of them changes there the others see. They
 * don't know the navigator: they leave or open routes through the callbacks set here.
 */
#include "features/inventory/view/page/inventory_pages.h"

#include "core/app_session/domain/app_session_snapshot.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/di/shared_scope.h"
#include "core/routing/global_search_prefill.h"
#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "features/inventory/view/add_product/add_product_widgets.h"
#include "features/inventory/view/page/inventory_screen.h"
#include "features/inventory/view/scanner/inventory_scanner_pages.h"
#include "features/inventory/view/state/inventory_bloc.h"

#include <QPointer>

namespace tavrin::inventory {

namespace {

// Makes a question that is answered when asked, not when the page is built: each call reads the
// session's current snapshot, so a change of permissions counts from the next call. Without a
// snapshot the answer is no.
template <class Check>
std::function<bool()> permission(ServiceLocator* sl, Check check)
{
    return [sl, check] {
        const auto snapshot = sl->get<session::AppSessionBloc>()->snapshot();
        return snapshot && check(session::AppSessionSnapshotExt(*snapshot));
    };
}

} // namespace

void registerInventoryPages(Navigator& navigator, ServiceLocator& sl)
{
    // The builders keep this plain pointer and run long after this function returns, so the
    // locator must outlive them. The navigator is held by a QPointer, and the callbacks do nothing
    // once it is gone.
    auto* locator = &sl;
    QPointer<Navigator> nav(&navigator);
    navigator.registerPage(AppRoute::inventory, [locator, nav](const RouterState& r) -> QWidget* {
        InventoryScreenEnv env;
        // One container for the app, kept by the root's shared scope.
        env.bloc = locator->get<SharedScope>()->read<InventoryBloc>();
        // The page gets plain pointers to the clock and the timers and doesn't own them; both must
        // outlive it.
        env.clock = locator->get<Clock>().get();
        env.timers = locator->get<TimerFactory>().get();
        // The screen asks both permissions whenever it lays itself out, which includes crossing
        // the wide width.
        env.canCreateMovingStockOrder = permission(locator, [](const session::AppSessionSnapshotExt& s) { return s.canCreateMovingStockOrder(); });
        env.canAddLocationStock = permission(locator, [](const session::AppSessionSnapshotExt& s) { return s.canAddLocationStock(); });
        env.openAddProduct = [nav] {
            if (nav)
                nav->push(AppRoute::inventoryAddProduct);
        };
        env.back = [nav] {
            // Goes to the landing itself instead of popping, so back leads there however the
            // screen was reached.
            if (nav)
                nav->go(AppRoute::landing);
        };
        // A search text carried by the route is searched at once; with an empty one the screen
        // starts from the query the container already holds.
        auto* screen = new InventoryScreen(std::move(env), initialSearchText(r.extra).value_or(QString()));
        // The cast gives null when nothing is replaced or the old page is of another kind, and the
        // screen then starts fresh.
        if (auto* replaced = qobject_cast<InventoryScreen*>(r.replacing.data()))
            screen->takeOver(*replaced);
        return screen;
    });
    navigator.registerPage(AppRoute::inventoryAddProduct, [locator, nav](const RouterState& r) -> QWidget* {
        AddProductPageEnv env;
        env.bloc = locator->get<SharedScope>()->read<InventoryBloc>();
        env.clock = locator->get<Clock>().get();
        env.timers = locator->get<TimerFactory>().get();
        env.close = [nav] {
            if (nav)
                nav->pop();
        };
        // A language or look switch builds the page again: the new one goes on with the typed search.
        return new InventoryAddProductPage(std::move(env), qobject_cast<InventoryAddProductPage*>(r.replacing.data()));
    });
    // The camera pages: each visit gets a camera reader of its own.
    auto cameraEnv = [locator, nav] {
        CameraPageEnv env;
        env.bloc = locator->get<SharedScope>()->read<InventoryBloc>();
        env.camera = locator->get<scanning::CameraController>();
        env.clock = locator->get<Clock>().get();
        env.timers = locator->get<TimerFactory>().get();
        env.close = [nav](std::optional<QString> code) {
            // A read code goes back to the opener as a QString inside the std::any; closing
            // without one gives an empty any. The opener has to check for a value before casting,
            // and cast to QString exactly.
            if (nav)
                nav->pop(code ? std::any(*code) : std::any());
        };
        return env;
    };
    navigator.registerPage(AppRoute::inventoryAddScanner, [cameraEnv](const RouterState&) -> QWidget* {
        return new InventoryAddScannerPage(cameraEnv());
    });
    navigator.registerPage(AppRoute::inventoryScanner, [cameraEnv](const RouterState&) -> QWidget* {
        return new InventoryScannerPage(cameraEnv());
    });
}

} // namespace tavrin::inventory
