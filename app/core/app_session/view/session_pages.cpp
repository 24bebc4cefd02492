/*
 * Registers the builders of the splash and mode choice pages with the navigator. Dependencies are
 * looked up in the service locator when a page is built, not at registration, so they may be
 * registered later than the pages.
 */
#include "core/app_session/view/session_pages.h"

#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/view/mode_choice_page.h"
#include "core/app_session/view/splash_view.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/shared_scope.h"
#include "core/routing/navigator.h"
#include "core/services/web_socket/web_socket_manager_provider.h"
#include "core/time/clock.h"

namespace tavrin::session {

// The closure keeps a plain pointer to the locator, which must outlive every copy of it.
std::function<void()> startRealtimeOf(ServiceLocator& sl)
{
    return [locator = &sl] { (void)locator->get<realtime::WebSocketManagerProvider>()->read(); };
}

void registerSessionPages(Navigator& navigator, ServiceLocator& sl)
{
    auto* locator = &sl;
    navigator.registerPage(AppRoute::splash, [locator](const RouterState&) -> QWidget* {
        auto prefs = locator->get<AppSessionPrefs>();
        // The splash gets the timer factory as a raw pointer and does not own it, so the factory
        // must outlive the page.
        return new SplashView({locator->get<SessionPagesCollaborators>()->startSignIn, std::move(prefs),
                               startRealtimeOf(*locator), locator->get<TimerFactory>().get()});
    });
    navigator.registerPage(AppRoute::modeChoice, [locator](const RouterState&) -> QWidget* {
        return new ModeChoicePage(locator->get<SharedScope>()->read<AppSessionBloc>());
    });
    navigator.keepOnRebuild({AppRoute::splash, AppRoute::modeChoice});
}

} // namespace tavrin::session
