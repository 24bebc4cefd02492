/*
 * Wires a KitEnvironment to the app around it. Settings flow in through a pull that runs once at
 * binding and again on each theme or locale signal, and requests flow back out through the
 * setLocale and setThemeMode hooks. The navigation hooks hold the navigator weakly and look up the
 * session services only when called, so binding can come before those are registered.
 */
#include "core/utils/widgets/kit_env/kit_environment_binding.h"

#include "core/app_session/domain/app_session_snapshot.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/routing/navigator.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/settings/view/settings_scope.h"
#include "features/design_system/view/design_system_page.h"
#include "features/admin/view/admin_access_guard.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/design_system/view/layout_showcase_page.h"

#include <QLocale>
#include <QPointer>

namespace tavrin::kit {

static ThemeMode toKit(tavrin::ThemeMode m)
{
    switch (m) {
    case tavrin::ThemeMode::light:
        return ThemeMode::light;
    case tavrin::ThemeMode::dark:
        return ThemeMode::dark;
    case tavrin::ThemeMode::system:
        return ThemeMode::system;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new mode lacks a case.
    return ThemeMode::system;
}

static tavrin::ThemeMode fromKit(ThemeMode m)
{
    switch (m) {
    case ThemeMode::light:
        return tavrin::ThemeMode::light;
    case ThemeMode::dark:
        return tavrin::ThemeMode::dark;
    case ThemeMode::system:
        return tavrin::ThemeMode::system;
    }
    return tavrin::ThemeMode::system;
}

void bindSettings(KitEnvironment& env, SettingsScope& scope)
{
    // Uses the state setters, because the setLocale and setThemeMode hooks lead back to the scope.
    auto pull = [&env, &scope] {
        env.setLanguage(scope.locale());
        env.setThemeModeState(toKit(scope.theme().themeMode));
    };
    pull();
    // With env as the context object, the connection ends when either side is destroyed.
    QObject::connect(&scope, &SettingsScope::themeChanged, &env, pull);
    QObject::connect(&scope, &SettingsScope::localeChanged, &env, pull);
    // Captures the scope by reference, so it must outlive every call of this hook and the next.
    env.hooks.setLocale = [&scope](const QString& code) { scope.setLocale(QLocale(code)); };
    env.hooks.setThemeMode = [&scope](ThemeMode m) { scope.setThemeMode(fromKit(m)); };
}

void bindNavigator(KitEnvironment& env, Navigator& navigator)
{
    QPointer<Navigator> nav(&navigator);
    env.hooks.goLanding = [nav] {
        if (nav)
            nav->go(AppRoute::landing);
    };
    env.hooks.popPage = [nav](QWidget* from) {
        // The navigator nearest the widget wins, so a nested one pops its own page; the bound one
        // is the fallback.
        Navigator* n = from ? Navigator::of(from) : nullptr;
        if (!n)
            n = nav;
        return n && n->canPop() && n->pop();
    };
    // Entries that lead to a route push it: its page, or the router's "not available yet" page
    // while the route has none. Features without a route of their own say the router's
    // "not available yet" text in a floating message.
    // Administrator settings go through the access guard: straight to the panel for an active
    // administrator, else the credentials form first.
    env.hooks.openAdminPanel = [nav](QWidget* from) {
        ServiceLocator& locator = sl();
        // The guard needs a widget to start from and both blocs; lacking any of them, the route is
        // pushed instead.
        if (from && locator.isRegistered<session::AdminSessionBloc>() && locator.isRegistered<session::AppSessionBloc>()) {
            auto admin = locator.get<session::AdminSessionBloc>();
            auto snapshot = locator.get<session::AppSessionBloc>()->snapshot();
            (void)session::AdminAccessGuard::openAdminPanel(from, std::move(admin), std::move(snapshot));
            return;
        }
        if (nav)
            nav->push(AppRoute::adminPanel);
    };
    env.hooks.notAvailable = [nav, envPtr = &env](const QString& feature) {
        if (!nav)
            return;
        // Two feature names have a route; any other gets the message, whose text is resolved now
        // and so follows the current language.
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

void registerDesignSystemPages(Navigator& navigator)
{
    // Registers factories, so no page is built here.
    navigator.registerPage(AppRoute::designSystem, [](const RouterState&) { return new design_system::DesignSystemPage; });
    navigator.registerPage(AppRoute::layoutShowcase, [](const RouterState&) { return new design_system::LayoutShowcasePage; });
}

} // namespace tavrin::kit
