/*
 * Gives the chip tests an unshown window, 300 high, themed for the chosen brightness and without a
 * layout.
 */
#pragma once

#include "core/utils/layout/theme.h"

#include <QWidget>
#include <memory>

namespace tavrin::ui::testing::chips {

struct Host {
    QWidget root;
    explicit Host(Brightness b = Brightness::light, int width = 1000)
    {
        setThemeOverride(&root, std::make_shared<const Theme>(buildTheme(b, {})));
        root.resize(width, 300);
    }
};

} // namespace tavrin::ui::testing::chips
