#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QWidget>

#include <memory>

namespace tavrin::testing {

// Dresses a test window as the app dresses its root for a look: the kit's language and theme
// mode, the app's theme built for that brightness and script, its palette, font and style sheet as
// the app applies them, and the direction.
inline void dressForLook(QWidget& window, ui::KitEnvironment& env, bool dark, const QString& lang)
{
    env.setLanguage(lang);
    env.setThemeModeState(dark ? ThemeMode::dark : ThemeMode::light);
    ui::setKitEnv(&window, &env);
    ui::ThemeInputs in;
    if (dark)
        in.colors = ui::KeyColors::schemeDark();
    in.arabicScript = lang == "ar";
    auto theme = std::make_shared<const ui::Theme>(ui::buildTheme(dark ? ui::Brightness::dark : ui::Brightness::light, in));
    ui::setThemeOverride(&window, theme);
    ui::applyTheme(&window, *theme);
    window.setLayoutDirection(lang == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
}

} // namespace tavrin::testing
