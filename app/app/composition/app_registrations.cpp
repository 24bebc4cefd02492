#include "app/composition/app_registrations.h"

#include "app/root/app_root_view.h"
#include "app_setup/boot_steps.h"
#include "app_setup/composition_root.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/constant/session_view.h"
#include "core/di/service_locator.h"
#include "core/di/shared_scope.h"
#include "core/landing/landing_parts.h"

namespace tavrin::composition {

void registerRootView(ServiceLocator& sl)
{
    // What the root shares with the pages its slices' hooks build.
    SharedScope::registerIn(sl);
    // What the areas' page hooks put on the landing, one set per root.
    landing::LandingParts::registerIn(sl);
    // The session container is the locator's one instance, for the composition and the root; it
    // is built when the composition asks for it, so filling the locator reads no stored data. The
    // provider is process-wide and a locator filled without the session area composes without it.
    setAppSessionProvider([](ServiceLocator& s) -> std::shared_ptr<BlocBase> {
        return s.isRegistered<session::AppSessionBloc>() ? s.get<session::AppSessionBloc>() : nullptr;
    });
    bootSeams().buildRootView = [locator = &sl](const CompositionResult& result) -> QWidget* {
        RootDependencies deps;
        deps.settings = result.dependencies.settingsBloc;
        deps.appSession = std::dynamic_pointer_cast<session::AppSessionBloc>(result.dependencies.appSessionBloc);
        if (deps.appSession)
            deps.sessionView = locator->get<SessionViewSource>();
        auto* root = new AppRootView(*locator, std::move(deps));
        root->start();
        return root;
    };
}

} // namespace tavrin::composition
