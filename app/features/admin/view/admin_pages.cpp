/*
 * Ties the admin panel's route to a builder that makes a new AdminPanelPage on each call.
 */
#include "features/admin/view/admin_pages.h"

#include "core/di/shared_scope.h"
#include "core/routing/navigator.h"
#include "features/admin/view/pages/admin_panel_page.h"
#include "features/admin/view/state/admin_session_bloc.h"

namespace tavrin::admin {

void registerAdminPages(Navigator& navigator, ServiceLocator& sl)
{
    // The locator is captured by pointer and queried when the page is built, so it must outlive
    // the registration, and the collaborators may be added to it after this call.
    navigator.registerPage(AppRoute::adminPanel, [locator = &sl](const RouterState&) -> QWidget* {
        auto admin = locator->get<SharedScope>()->read<AdminSessionBloc>();
        return new AdminPanelPage(std::move(admin), locator->get<AdminPanelCollaborators>()->sections);
    });
}

} // namespace tavrin::admin
