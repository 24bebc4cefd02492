/*
 * Draws the search bar in each look from kLooks and passes it to one artifact writer, with the
 * hint text taken from the environment's language.
 */
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "kit_visual.h"
#include "support/fake_time.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(AppSearchBar, Snapshots)
{
    tavrin::testing::ArtifactWriter searchBar("search_bar", tavrin::testing::atHeight(64));
    for (const auto& look : ui::testing::kLooks)
        ui::testing::snapshot(searchBar, look, [](QWidget* w, KitEnvironment& env) {
            AppSearchBar::Options o;
            o.semanticLabel = "search";
            o.hintText = env.tx("Search…", "بحث…");
            o.shortcutHint = QStringLiteral("Ctrl K");
            auto* bar = new AppSearchBar(o, nullptr, w);
            // 8 px are left free on each side, and 8 + 48 + 8 makes the 64 given to atHeight.
            bar->setGeometry(8, 8, w->width() - 16, 48);
            return bar;
        });
}
