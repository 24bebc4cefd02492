/*
 * Builds the two window effects the delivery container calls: a flash message and the return to
 * the dashboard. Each looks up the root navigator when it runs, so the effects can be made before
 * a window exists.
 */
#include "app/composition/delivery_composition.h"

#include "core/routing/app_route.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/modal_navigator.h"

namespace tavrin::composition {

delivery::DeliveryEffects deliveryEffects()
{
    delivery::DeliveryEffects effects;
    effects.flash = [](bool isError, const L10nText& text) {
        Navigator* root = NavigationService::rootNavigator();
        if (!root)
            return;
        const ui::KitEnvironment* env = ui::kitEnv(root);
        // Without a kit environment there is no active language to ask, so the English text is
        // shown.
        const QString shown = env ? env->text(text) : text.en;
        ui::AppFlash::show(root, isError ? ui::AppFlashStatus::error : ui::AppFlashStatus::success, shown);
    };
    effects.returnToDashboard = [] {
        Navigator* root = NavigationService::rootNavigator();
        if (!root)
            return;
        // The top of the stack goes: a modal sits above the pages on its own navigator.
        ui::ModalNavigator* modals = ui::ModalNavigator::of(root->window());
        // At most one layer is closed: with a modal open, the page under it is not popped, and
        // go() then sets the route.
        if (modals && modals->canPop())
            modals->pop();
        else if (root->canPop())
            root->pop();
        root->go(AppRoute::ordersDelivery);
    };
    return effects;
}

} // namespace tavrin::composition
