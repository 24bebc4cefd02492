/*
 * Writes a snapshot of the pages footer for each entry of kLooks, using a page in the middle of a
 * fetched list.
 */
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/pagination/app_pages_footer.h"
#include "core/utils/widgets/pagination/app_pagination_scroll_controller.h"
#include "core/utils/widgets/pagination/cursor_page_window.h"
#include "kit_visual.h"
#include "support/fake_time.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
} // namespace

TEST(AppPagesFooter, Snapshots)
{
    tavrin::testing::ArtifactWriter pagesFooter("pages_footer", tavrin::testing::atHeight(48));
    for (const auto& look : ui::testing::kLooks)
        ui::testing::snapshot(pagesFooter, look, [](QWidget* w, KitEnvironment&) {
            AppPagesFooter::Params p;
            // The numbers agree with each other at 15 rows a page: page 5 starts at index (5 - 1)
            // * 15 = 60, and 150 rows make 10 pages.
            p.page = 5;
            p.pageCount = 10;
            p.startIndex = 60;
            p.shownCount = 15;
            p.total = 150;
            p.hasMore = true;
            p.onPrev = [] {};
            return new AppPagesFooter(p, w);
        });
}
