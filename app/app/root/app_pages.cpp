#include "app/root/app_pages.h"

#include "app/root/app_providers.h"
#include "app/root/kit_environment_binding.h"
#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/view/mode_choice_page.h"
#include "core/app_session/view/splash_view.h"
#include "core/routing/navigator.h"
#include "core/services/web_socket/web_socket_manager_provider.h"
#include "core/time/clock.h"
#include "features/authenticate/view/login_screen.h"
#include "features/authenticate/view/reset_password_page.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/admin/view/pages/admin_panel_page.h"
#include "features/landing/view/landing_pages.h"
#include "features/location/view/admin_sections/location_admin_sections.h"
#include "features/location/view/pages/device_setup/setup_page.h"
#include "features/orders/view/page/orders_pages.h"
#include "features/point_of_sale/view/pos_pages.h"

namespace tavrin {

namespace {

// What the root provides; a missing registration throws, naming the type.
template <class T>
std::shared_ptr<T> provided()
{
    return AppProviders::ofRoot().read<T>();
}

std::function<void()> startRealtime()
{
    // Resolved when asked to start, so building a page does not build the realtime stack.
    return [] { (void)provided<realtime::WebSocketManagerProvider>()->read(); };
}

std::function<void()> startSignIn()
{
    return [weak = std::weak_ptr<authenticate::AuthBloc>(provided<authenticate::AuthBloc>())] {
        if (auto auth = weak.lock())
            auth->add(authenticate::AuthEvent::Started{});
    };
}

authenticate::LoginScreen* loginScreen()
{
    return new authenticate::LoginScreen({provided<authenticate::AuthBloc>(), startRealtime(), nullptr,
                                          provided<TimerFactory>().get(), provided<Clock>().get()});
}

// The admin panel's working sections come from the binding feature; "Reset app" signs out.
admin::AdminSectionContent adminSections()
{
    return [](admin::AdminSection s, admin::CrumbSink crumbs, QWidget* parent) -> QWidget* {
        auto bloc = provided<location::LocationBindingBloc>();
        auto resetApp = [weak = std::weak_ptr<authenticate::AuthBloc>(provided<authenticate::AuthBloc>())] {
            if (auto auth = weak.lock())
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

void registerAppPages(Navigator& navigator, ServiceLocator& sl)
{
    ui::registerDesignSystemPages(navigator);
    landing::registerLandingPages(navigator);
    pos::registerPointOfSalePages(navigator, sl);
    orders::registerOrdersPages(navigator, sl);
    navigator.registerPage(AppRoute::splash, [](const RouterState&) {
        return new session::SplashView({startSignIn(), provided<session::AppSessionPrefs>(), startRealtime(), provided<TimerFactory>().get()});
    });
    navigator.registerPage(AppRoute::modeChoice, [](const RouterState&) { return new session::ModeChoicePage(provided<session::AppSessionBloc>()); });
    navigator.registerPage(AppRoute::logIn, [](const RouterState&) { return loginScreen(); });
    navigator.registerPage(AppRoute::resetPassword, [](const RouterState&) {
        return new authenticate::ResetPasswordPage(provided<authenticate::AuthBloc>(), provided<TimerFactory>().get(), provided<Clock>().get());
    });
    navigator.registerPage(AppRoute::deviceSetup, [](const RouterState& r) { return new location::SetupPage(provided<location::LocationBindingBloc>(), r.extraAs<int>()); });
    navigator.registerPage(AppRoute::adminPanel, [](const RouterState&) { return new admin::AdminPanelPage(provided<admin::AdminSessionBloc>(), adminSections()); });
    // These re-read their texts on a language change themselves and hold what is being typed
    // (the splash would start the sign-in again).
    navigator.keepOnRebuild({AppRoute::splash, AppRoute::modeChoice, AppRoute::logIn, AppRoute::resetPassword,
                             AppRoute::deviceSetup, AppRoute::landing});
}

} // namespace tavrin
