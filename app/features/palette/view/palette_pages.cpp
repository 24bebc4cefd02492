/*
 * Builds the function that opens the palette dialog and hands it to the kit's hook. The opener
 * carries a PaletteEnv whose callbacks look up the session, language and navigator when they are
 * called, so one opener serves sessions that come and go. The callbacks share a guarded pointer to
 * the navigator, and the container and verifiers come from the locator once, when the opener is
 * built.
 */
#include "features/palette/view/palette_pages.h"

#include "core/app_session/view/app_session_scope.h"
#include "core/di/service_locator.h"
#include "core/l10n/localization.h"
#include "core/routing/navigator.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/palette/palette_registrations.h"
#include "features/palette/view/global_search_modal.h"

#include <QPointer>

namespace tavrin::palette {

std::function<void(QWidget*)> paletteOpener(Navigator& navigator, ServiceLocator& sl)
{
    // An empty function is the signal for an unregistered palette; bindPaletteToKit tests for it
    // before touching the hook.
    if (!sl.isRegistered<GlobalSearchBloc>())
        return {};
    PaletteEnv env;
    env.bloc = sl.get<GlobalSearchBloc>();
    QPointer<Navigator> nav(&navigator);
    env.commands = [nav, verifiers = sl.get<SearchVerifiers>()] {
        return commandsForSession(Localization::instance(), session::AppSessionScope::snapshotNear(nav), *verifiers);
    };
    // The receiver is the connection's context object, so Qt drops the connection when it is
    // destroyed and `changed` cannot run after that.
    env.followCommands = [nav](QObject* receiver, std::function<void()> changed) {
        // Without a session above the app's pages nothing can change the commands.
        if (auto* scope = ui::inhMaybeOf<session::AppSessionScope>(nav))
            QObject::connect(scope, &session::AppSessionScope::snapshotChanged, receiver, std::move(changed));
    };
    env.navigation = [nav] {
        SearchNavigation n;
        // The navigator is tested at call time because a chosen command may run after it is gone;
        // the jump then does nothing.
        n.go = [nav](AppRoute route, std::any extra) {
            if (nav)
                nav->go(route, std::move(extra));
        };
        n.push = [nav](AppRoute route) {
            if (nav)
                nav->push(route);
        };
        n.openSupportChat = [nav] {
            if (nav)
                ui::kitEnv(nav)->openSupportChat(nav);
        };
        n.openCreateTicket = [nav] {
            if (nav)
                ui::kitEnv(nav)->openTicketForm(nav);
        };
        return n;
    };
    return [env](QWidget* from) { GlobalSearchModal::show(from, env); };
}

void bindPaletteToKit(ui::KitEnvironment& env, Navigator& navigator, ServiceLocator& sl)
{
    if (auto open = paletteOpener(navigator, sl))
        env.hooks.openCommandPalette = std::move(open);
}

} // namespace tavrin::palette
