/*
 * Supplies a 400 by 200 parent widget whose light or dark theme is set before a test can add
 * children to it.
 */
#pragma once

#include "core/utils/layout/theme.h"

#include <QWidget>
#include <memory>

namespace tavrin::ui::testing::action_button {

inline std::shared_ptr<const Theme> themeFor(Brightness b) { return std::make_shared<const Theme>(buildTheme(b, {})); }

struct Host {
    QWidget root;
    explicit Host(Brightness b = Brightness::light)
    {
        setThemeOverride(&root, themeFor(b));
        root.resize(400, 200);
    }
};

} // namespace tavrin::ui::testing::action_button
