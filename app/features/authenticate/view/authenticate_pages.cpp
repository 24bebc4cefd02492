/*
 * Registers one builder for each of the two signed-out routes. A builder looks up its services
 * when it is called, not at registration, and returns a new page.
 */
#include "features/authenticate/view/authenticate_pages.h"

#include "core/app_session/view/session_pages.h"
#include "core/di/shared_scope.h"
#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "features/authenticate/view/login_screen.h"
#include "features/authenticate/view/reset_password_page.h"
#include "features/authenticate/view/state/auth_bloc.h"

namespace tavrin::authenticate {

void registerAuthenticatePages(Navigator& navigator, ServiceLocator& sl)
{
    // The builders keep this pointer after the function returns, so the locator must outlive every
    // call to them.
    auto* locator = &sl;
    navigator.registerPage(AppRoute::logIn, [locator](const RouterState&) -> QWidget* {
        auto auth = locator->get<SharedScope>()->read<AuthBloc>();
        // The timer factory and the clock go in as bare pointers, so their owner must keep them
        // alive as long as the page.
        return new LoginScreen({std::move(auth), session::startRealtimeOf(*locator), nullptr,
                                locator->get<TimerFactory>().get(), locator->get<Clock>().get()});
    });
    navigator.registerPage(AppRoute::resetPassword, [locator](const RouterState&) -> QWidget* {
        auto auth = locator->get<SharedScope>()->read<AuthBloc>();
        return new ResetPasswordPage(std::move(auth), locator->get<TimerFactory>().get(), locator->get<Clock>().get());
    });
    navigator.keepOnRebuild({AppRoute::logIn, AppRoute::resetPassword});
}

} // namespace tavrin::authenticate
