#include "core/utils/widgets/kit_env/kit_environment_binding.h"

#include "core/app_session/domain/app_session_snapshot.h"
#include "core/settings/view/settings_scope.h"

#include <QLocale>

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
    auto pull = [&env, &scope] {
        env.setLanguage(scope.locale());
        env.setThemeModeState(toKit(scope.theme().themeMode));
    };
    pull();
    QObject::connect(&scope, &SettingsScope::themeChanged, &env, pull);
    QObject::connect(&scope, &SettingsScope::localeChanged, &env, pull);
    env.hooks.setLocale = [&scope](const QString& code) { scope.setLocale(QLocale(code)); };
    env.hooks.setThemeMode = [&scope](ThemeMode m) { scope.setThemeMode(fromKit(m)); };
}

KitSessionSnapshot toKitSnapshot(const session::AppSessionSnapshot& s)
{
    KitSessionSnapshot k;
    switch (s.deviceMode) {
    case session::DeviceMode::unClaimed: k.deviceMode = DeviceMode::unClaimed; break;
    case session::DeviceMode::personal: k.deviceMode = DeviceMode::personal; break;
    case session::DeviceMode::locationPersonal: k.deviceMode = DeviceMode::locationPersonal; break;
    case session::DeviceMode::store: k.deviceMode = DeviceMode::store; break;
    }
    if (s.activeTenant) {
        k.hasActiveTenant = true;
        k.companyNameEn = s.activeTenant->companyNameEn;
        k.companyNameAr = s.activeTenant->companyNameAr;
        k.logoSquarePath = s.activeTenant->logoSquarePath;
        k.role = s.activeTenant->role.value_or(QString());
    }
    if (s.boundLocation) {
        k.hasLocation = true;
        k.locationNameEn = s.boundLocation->nameEn;
        k.locationNameAr = s.boundLocation->nameAr;
    }
    k.userName = s.user.name;
    k.canChangeDeviceLocation = session::AppSessionSnapshotExt(s).canChangeDeviceLocation();
    return k;
}

} // namespace tavrin::kit
