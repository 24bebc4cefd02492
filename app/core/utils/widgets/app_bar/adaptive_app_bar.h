#pragma once

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/settings/setting_modal.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace tavrin::ui {

// Picks the wide bar from 920 logical pixels and the compact bar below, from one set of arguments.
struct AdaptiveAppBar {
    struct Options {
        std::optional<Glyph> backBtn;
        bool centerTitle = true;
        QList<QWidget*> compactActions;
        QWidget* compactBackground = nullptr;
        std::optional<int> compactHeight;
        QWidget* compactLeading = nullptr;
        QWidget* compactTitleWidget = nullptr;
        std::function<void()> onBack;
        std::function<void()> onFilter;
        bool showBack = true;
        bool showDarkMode = false;
        bool showLanguage = false;
        bool showSearch = false;
        QList<QWidget*> wideTrailing;
    };
    // `windowWidth` is the window's logical width at build time.
    static QWidget* of(QWidget* parent, int windowWidth, const QString& title, Options options);
    [[nodiscard]] static int preferredHeight(QWidget* bar);
};

} // namespace tavrin::ui
