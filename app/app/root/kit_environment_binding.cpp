#include "app/root/kit_environment_binding.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/settings/view/settings_scope.h"

#include <QLocale>
#include <QPointer>

namespace tavrin::ui {

void bindSettings(KitEnvironment& env, SettingsScope& scope)
{
    auto pull = [&env, &scope] {
        env.setLanguage(scope.locale());
        env.setThemeModeState(scope.theme().themeMode);
    };
    pull();
    QObject::connect(&scope, &SettingsScope::themeChanged, &env, pull);
    QObject::connect(&scope, &SettingsScope::localeChanged, &env, pull);
    env.hooks.setLocale = [&scope](const QString& code) { scope.setLocale(QLocale(code)); };
    env.hooks.setThemeMode = [&scope](ThemeMode m) { scope.setThemeMode(m); };
}

void bindNavigator(KitEnvironment& env, Navigator& navigator)
{
    QPointer<Navigator> nav(&navigator);
    env.hooks.goLanding = [nav] {
        if (nav)
            nav->go(AppRoute::landing);
    };
    env.hooks.popPage = [nav](QWidget* from) {
        Navigator* n = from ? Navigator::of(from) : nullptr;
        if (!n)
            n = nav;
        return n && n->canPop() && n->pop();
    };
    env.hooks.rootNavigator = [nav]() -> Navigator* { return nav; };
    // Entries that lead to a route push it: its page, or the router's "not available yet" page
    // while the route has none. Features without a route of their own say the router's
    // "not available yet" text in a floating message.
    // Administrator settings: the route's page; the root puts the access guard in front when it
    // has the administrator's session.
    env.hooks.openAdminPanel = [nav](QWidget*) {
        if (nav)
            nav->push(AppRoute::adminPanel);
    };
    env.hooks.notAvailable = [nav, envPtr = &env](const QString& feature) {
        if (!nav)
            return;
        if (feature == QLatin1String("landing")) {
            nav->go(AppRoute::landing);
            return;
        }
        if (feature == QLatin1String("admin_panel")) {
            nav->push(AppRoute::adminPanel);
            return;
        }
        ui::AppFlash::show(nav, ui::AppFlashStatus::info, envPtr->text(Navigator::notAvailableText()));
    };
}

} // namespace tavrin::ui
