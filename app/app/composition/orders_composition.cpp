/*
 * Gives the orders screens two functions that read the current session snapshot and answer nullopt
 * when the tenant or the location is not there. Both keep a plain pointer to the locator, which
 * must outlive them.
 */
#include "app/composition/orders_composition.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"

namespace tavrin::composition {

orders::OrdersCollaborators ordersCollaborators(ServiceLocator& sl)
{
    orders::OrdersCollaborators c;
    // The session is read at each call, so a print follows the tenant and binding of now.
    c.companyName = [locator = &sl]() -> std::optional<L10nText> {
        const auto snapshot = locator->get<session::AppSessionBloc>()->snapshot();
        if (!snapshot || !snapshot->activeTenant)
            return std::nullopt;
        return L10nText{snapshot->activeTenant->companyNameEn, snapshot->activeTenant->companyNameAr};
    };
    c.boundLocationCode = [locator = &sl]() -> std::optional<QString> {
        const auto snapshot = locator->get<session::AppSessionBloc>()->snapshot();
        // A location bound with an empty code counts as having none, so the caller gets nullopt
        // and not a blank code.
        if (!snapshot || !snapshot->boundLocation || snapshot->boundLocation->code.isEmpty())
            return std::nullopt;
        return snapshot->boundLocation->code;
    };
    return c;
}

} // namespace tavrin::composition
