#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QWidget>

#include <memory>

namespace tavrin::testing {

// The app's theme for that brightness and script (its fonts included), applied to a test window
// as the root applies it: palette, font and style sheet, and the direction.
inline void applyAppTheme(QWidget& window, bool dark, const QString& lang)
{
    ui::ThemeInputs in;
    if (dark)
        in.colors = ui::KeyColors::schemeDark();
    in.arabicScript = lang == QLatin1String("ar");
    in.fontFamily = ui::fontFamilyFor(in.arabicScript);
    in.fallback = ui::fallbackFontsFor(in.arabicScript);
    auto theme = std::make_shared<const ui::Theme>(ui::buildTheme(dark ? ui::Brightness::dark : ui::Brightness::light, in));
    ui::setThemeOverride(&window, theme);
    ui::applyTheme(&window, *theme);
    window.setLayoutDirection(in.arabicScript ? Qt::RightToLeft : Qt::LeftToRight);
}

// Dresses a test window as the app dresses its root for a look: the kit's language and theme
// mode, then the app's theme.
inline void dressForLook(QWidget& window, ui::KitEnvironment& env, bool dark, const QString& lang)
{
    env.setLanguage(lang);
    env.setThemeModeState(dark ? ThemeMode::dark : ThemeMode::light);
    ui::setKitEnv(&window, &env);
    applyAppTheme(window, dark, lang);
}

} // namespace tavrin::testing
