#include "core/utils/widgets/data_grid/app_pluto_table_card.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "kit_visual.h"
#include "support/fake_time.h"
#include "data_grid_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::data_grid;

TEST(AppPlutoTableCard, Snapshots)
{
    tavrin::testing::ArtifactWriter tableCard("table_card", tavrin::testing::atHeight(520));
    for (const auto& look : ui::testing::kLooks) {
        ui::testing::snapshot(tableCard, look, [](QWidget* w, KitEnvironment& env) {
            static QLineEdit* search = nullptr;
            search = new QLineEdit(w);
            AppPlutoTableCard::Params p;
            p.columns = orderColumns();
            p.rows = rows(1, 8);
            p.gridKey = "k";
            p.searchHint = env.tx("Search…", "بحث…");
            auto* card = new AppPlutoTableCard(p, search, w);
            card->setGeometry(12, 12, w->width() - 24, 496);
            return card;
        });
    }
}

// Cells drawn by their column: a glyph before the reference, a chip per customer, on the start
// side in Arabic too.
TEST(AppPlutoTableCard, DrawnCellsSnapshots)
{
    tavrin::testing::ArtifactWriter tableCard("table_card_drawn", tavrin::testing::atHeight(520));
    for (const auto& look : ui::testing::kLooks) {
        ui::testing::snapshot(tableCard, look, [](QWidget* w, KitEnvironment& env) {
            auto* search = new QLineEdit(w);
            AppPlutoTableCard::Params p;
            p.columns = drawnColumns();
            p.rows = rows(1, 8);
            p.gridKey = "k";
            p.searchHint = env.tx("Search…", "بحث…");
            auto* card = new AppPlutoTableCard(p, search, w);
            card->setGeometry(12, 12, w->width() - 24, 496);
            return card;
        });
    }
}
