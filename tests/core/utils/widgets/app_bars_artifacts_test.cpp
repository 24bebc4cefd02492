/*
 * Draws the app bars, the settings modal and the compact settings drawer once for each look in
 * kLooks. For each picture a builder first sets the session and hooks on the environment and then
 * places widgets on the given canvas. Nothing is asserted here; the pictures are the result.
 */
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/settings/setting_modal.h"
#include "app_bars_fixture.h"
#include "kit_visual.h"
#include "support/fake_time.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::app_bars;


TEST(AppBars, Snapshots)
{
    // The writers stand outside the loop, so the pictures of the different looks go to the same
    // three sets.
    tavrin::testing::ArtifactWriter appBars("app_bars", tavrin::testing::atHeight(360));
    tavrin::testing::ArtifactWriter settingsModal("settings_modal", tavrin::testing::atHeight(720));
    tavrin::testing::ArtifactWriter settingsDrawer("settings_drawer", tavrin::testing::atHeight(720));
    for (const auto& look : ui::testing::kLooks) {
        ui::testing::snapshot(appBars, look, [](QWidget* w, KitEnvironment& env) {
            // Set before the bars are built, so their first build already has the identity and the
            // count.
            env.setSession(session(DeviceMode::store));
            env.setUnreadCount(4);
            WideAppBar::Params a;
            a.showNotifications = true;
            auto* bar1 = new WideAppBar(a, w);
            bar1->setGeometry(0, 0, w->width(), bar1->preferredHeight());
            WideAppBar::Params b;
            b.showSearch = true;
            b.showLanguage = true;
            b.showDarkMode = true;
            b.showNotifications = true;
            auto* bar2 = new WideAppBar(b, w);
            // The offsets leave room between the bars: a bar with search is 72 tall, so this one
            // ends at 152 and the next starts at 170.
            bar2->setGeometry(0, 80, w->width(), bar2->preferredHeight());
            CompactAppBar::Params c;
            c.title = env.tx("Orders", "الطلبات");
            // The callbacks do nothing, but their presence is what makes the compact bar show its
            // search and filter buttons.
            c.onSearch = [](const QString&) {};
            c.onFilter = [] {};
            auto* bar3 = new CompactAppBar(c, w);
            bar3->setGeometry(0, 170, w->width(), bar3->preferredHeight());
            return nullptr;
        });
        ui::testing::snapshot(settingsModal, look, [](QWidget* w, KitEnvironment& env) {
            // The permission to change the location adds the admin entry to a personal device's
            // menu.
            env.setSession(session(DeviceMode::personal, true));
            // Answers at once, so the picture shows a fixed version and not the "..." that stands
            // there until one arrives.
            env.hooks.loadAppVersion = [](std::function<void(QString)> done) { done("1.0.0"); };
            WideAppBar::Params a;
            a.showNotifications = true;
            auto* bar = new WideAppBar(a, w);
            bar->setGeometry(0, 0, w->width(), 60);
            SettingModal(bar);
            return nullptr;
        });
        ui::testing::snapshot(settingsDrawer, look, [](QWidget* w, KitEnvironment& env) {
            env.setSession(session(DeviceMode::personal));
            auto* d = AppCompactSettingsDrawer::build(&env, std::nullopt, std::nullopt, std::nullopt, w);
            // Caps the drawer at 420 and lets it fill a narrower canvas. On a canvas 1000 wide in
            // Arabic it starts at 1000 - 420 = 580.
            const int dw = std::min(w->width(), 420);
            d->setGeometry(env.isAr() ? w->width() - dw : 0, 0, dw, 720); // the drawer opens from the leading side
            d->show();
            return nullptr;
        });
    }
}
