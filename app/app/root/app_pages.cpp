#include "app/root/app_pages.h"

#include "app/root/app_providers.h"
#include "app/root/kit_environment_binding.h"
#include "app/root/point_of_sale_pages.h"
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

#include <stdexcept>

namespace tavrin {

namespace {

// What the root provides, or none where the composition left it out (tests of the bare router).
template <class T>
std::shared_ptr<T> provided()
{
    AppProviders* p = AppProviders::current();
    if (!p)
        return nullptr;
    try {
        return p->read<T>();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

std::function<void()> startRealtime()
{
    return [] {
        if (auto provider = provided<realtime::WebSocketManagerProvider>())
            (void)provider->read();
    };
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
    auto auth = provided<authenticate::AuthBloc>();
    if (!auth)
        return nullptr;
    return new authenticate::LoginScreen({auth, startRealtime(), nullptr, provided<TimerFactory>().get(), provided<Clock>().get()});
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
    landing::registerLandingPages(navigator);
    registerPointOfSalePages(navigator);
    navigator.registerPage(AppRoute::splash, [](const RouterState&) { return new session::SplashView({startSignIn(), provided<session::AppSessionPrefs>(), startRealtime(), provided<TimerFactory>().get()}); });
    navigator.registerPage(AppRoute::modeChoice, [](const RouterState&) -> QWidget* { auto s = provided<session::AppSessionBloc>(); return s ? new session::ModeChoicePage(s) : nullptr; });
    navigator.registerPage(AppRoute::logIn, [](const RouterState&) -> QWidget* { return loginScreen(); });
    navigator.registerPage(AppRoute::resetPassword, [](const RouterState&) -> QWidget* { auto a = provided<authenticate::AuthBloc>(); return a ? new authenticate::ResetPasswordPage(a, provided<TimerFactory>().get(), provided<Clock>().get()) : nullptr; });
    navigator.registerPage(AppRoute::deviceSetup, [](const RouterState& r) -> QWidget* { auto b = provided<location::LocationBindingBloc>(); return b ? new location::SetupPage(b, r.extraAs<int>()) : nullptr; });
    navigator.registerPage(AppRoute::adminPanel, [](const RouterState&) -> QWidget* { auto a = provided<admin::AdminSessionBloc>(); return a ? new admin::AdminPanelPage(a, adminSections()) : nullptr; });
    // These re-read their texts on a language change themselves and hold what is being typed
    // (the splash would start the sign-in again).
    navigator.keepOnRebuild({AppRoute::splash, AppRoute::modeChoice, AppRoute::logIn, AppRoute::resetPassword,
                             AppRoute::deviceSetup, AppRoute::landing});
}

} // namespace tavrin
