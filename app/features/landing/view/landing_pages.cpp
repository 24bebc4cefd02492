/*
 * Turns the parts gathered from other areas into those the landing screen takes, and registers
 * that screen under its route. Registration only stores a builder, which reads the parts each time
 * it makes a page.
 */
#include "features/landing/view/landing_pages.h"

#include "core/app_session/view/app_session_scope.h"
#include "core/di/service_locator.h"
#include "core/di/shared_scope.h"
#include "core/landing/landing_parts.h"
#include "core/routing/navigator.h"
#include "features/landing/view/attention_panel.h"
#include "features/landing/view/landing_screen.h"

namespace tavrin::landing {

PersonalLandingParts personalLandingParts(const LandingParts& parts)
{
    PersonalLandingParts out;
    out.driverStats = parts.driverStats;
    // With neither feed, attentionPanel stays empty. The lambda copies parts, so it may outlive
    // the argument, and it picks the feeds for the session when a panel is built.
    if (parts.tasksFeed || parts.ordersFeed)
        out.attentionPanel = [parts](bool, QWidget* parent) -> QWidget* {
            return new AttentionPanel(parts.attentionFeeds(session::AppSessionScope::snapshotNear(parent), parent), parent);
        };
    return out;
}

void registerLandingPages(Navigator& navigator, ServiceLocator& sl)
{
    // The root's parts: filled by the other hooks, perhaps after this one.
    std::weak_ptr<LandingParts> parts = sl.get<SharedScope>()->read<LandingParts>();
    // The weak pointer keeps the navigator from prolonging the parts' life; once they are gone,
    // the page gets empty parts.
    navigator.registerPage(AppRoute::landing, [parts](const RouterState&) -> QWidget* {
        const auto standing = parts.lock();
        return new LandingScreen(standing ? personalLandingParts(*standing) : PersonalLandingParts{});
    });
    // It re-reads its texts on a language change itself.
    navigator.keepOnRebuild({AppRoute::landing});
}

} // namespace tavrin::landing
