#pragma once

#include "core/settings/domain/app_theme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/look_window.h"

#include <QWidget>
#include <memory>

namespace tavrin::design_system::testing {

// A window of the given width with the app's theme for the look and the language set for both
// the kit and the composites.
struct Window {
    ui::KitEnvironment env;
    QWidget window;
    Window(int width, bool dark = false, const QString& lang = "en", int height = 900)
    {
        tavrin::testing::dressForLook(window, env, dark, lang);
        window.resize(width, height);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
    }
};

} // namespace tavrin::design_system::testing
