#include "features/landing/view/landing_pages.h"

#include "core/routing/navigator.h"
#include "features/landing/view/landing_screen.h"

namespace tavrin::landing {

void registerLandingPages(Navigator& navigator, PersonalLandingParts parts)
{
    navigator.registerPage(AppRoute::landing, [parts](const RouterState&) { return new LandingScreen(parts); });
    // It re-reads its texts on a language change itself.
    navigator.keepOnRebuild({AppRoute::landing});
}

} // namespace tavrin::landing
