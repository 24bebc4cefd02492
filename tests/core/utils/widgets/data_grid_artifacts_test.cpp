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

namespace {

// The table card over eight rows with these columns, in every look.
void snapshotCard(const char* screen, const std::function<QList<GridColumn>()>& columns)
{
    tavrin::testing::ArtifactWriter tableCard(screen, tavrin::testing::atHeight(520));
    for (const auto& look : ui::testing::kLooks) {
        ui::testing::snapshot(tableCard, look, [&columns](QWidget* w, KitEnvironment& env) {
            auto* search = new QLineEdit(w);
            AppPlutoTableCard::Params p;
            p.columns = columns();
            p.rows = rows(1, 8);
            p.gridKey = "k";
            p.searchHint = env.tx("Search…", "بحث…");
            auto* card = new AppPlutoTableCard(p, search, w);
            card->setGeometry(12, 12, w->width() - 24, 496);
            return card;
        });
    }
}

} // namespace

TEST(AppPlutoTableCard, Snapshots) { snapshotCard("table_card", [] { return orderColumns(); }); }

// Cells drawn by their column: a glyph before the reference, a chip per customer, on the start
// side in Arabic too.
TEST(AppPlutoTableCard, DrawnCellsSnapshots) { snapshotCard("table_card_drawn", [] { return drawnColumns(); }); }
