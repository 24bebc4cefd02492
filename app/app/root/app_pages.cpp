#include "app/root/app_pages.h"

#include "app/root/app_providers.h"
#include "app/root/kit_environment_binding.h"
#include "core/routing/navigator.h"
#include "features/admin/view/pages/admin_panel_page.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/location/view/admin_sections/location_admin_sections.h"
#include "features/location/view/pages/device_setup/setup_page.h"

namespace tavrin {

namespace {

// The root view's one instance of an app-wide container.
template <class T>
std::shared_ptr<T> provided()
{
    AppProviders* p = AppProviders::current();
    return p ? p->read<T>() : nullptr;
}

// The admin panel's working sections come from the binding feature; "Reset app" signs out.
admin::AdminSectionContent adminSections()
{
    return [](admin::AdminSection s, admin::CrumbSink crumbs, QWidget* parent) -> QWidget* {
        auto bloc = provided<location::LocationBindingBloc>();
        if (!bloc)
            return nullptr;
        auto resetApp = [] {
            if (auto auth = provided<authenticate::AuthBloc>())
                auth->add(authenticate::AuthEvent::LogoutRequest{true});
        };
        if (s == admin::AdminSection::locationBinding)
            return new location::LocationBindingSection(bloc, resetApp, std::move(crumbs), parent);
        if (s == admin::AdminSection::deviceNaming)
            return new location::DeviceNamingSection(bloc, std::move(crumbs), parent);
        return nullptr;
    };
}

} // namespace

void registerAppPages(Navigator& navigator)
{
    ui::registerDesignSystemPages(navigator);
    navigator.registerPage(AppRoute::deviceSetup, [](const RouterState& s) {
        return new location::SetupPage(provided<location::LocationBindingBloc>(), s.extraAs<int>());
    });
    navigator.registerPage(AppRoute::adminPanel, [](const RouterState&) {
        return new admin::AdminPanelPage(provided<admin::AdminSessionBloc>(), adminSections());
    });
}

} // namespace tavrin
