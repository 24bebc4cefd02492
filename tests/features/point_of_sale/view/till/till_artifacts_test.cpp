/*
 * Renders the till's screens to images in each language and theme at several widths, and checks a
 * few facts about the widgets on the way. Every capture gets its own TillWorld, which supplies the
 * blocs, the data and a fake clock, and its own Window, which owns the widget under test. The
 * world is declared first, so it outlives the window. A test sets up the data, mounts the widget,
 * settles, moves the clock past any waits and only then captures. Where several widths are drawn,
 * 1000 goes to a separate writer with a "_medium" name, while 1280 and 800 share the other.
 */
#include "features/point_of_sale/view/till/catalog_pane.h"
#include "features/point_of_sale/view/till/narrow_layout.h"
#include "features/point_of_sale/view/till/product_grid.h"
#include "features/point_of_sale/view/till/reload_overlay.h"
#include "features/point_of_sale/view/till/till_shell.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "support/artifact_writer.h"
#include "till_fixture.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tavrin::pos::till {
namespace {

using namespace testing;
using tavrin::testing::ArtifactOptions;
using tavrin::testing::ArtifactWriter;
using tavrin::testing::Look;
namespace oev = orders_event;

// Goes both to the windows and to the writers' options, so the two agree on the height.
constexpr int kHeight = 820;

// Narrow (below 920), medium and wide (1180 and above), each language and theme.
std::vector<Look> lookSet(int width)
{
    // Four looks per width, in this order: English light, Arabic light, English dark, Arabic dark.
    std::vector<Look> out;
    for (bool dark : {false, true})
        for (const char* lang : {"en", "ar"})
            out.push_back({lang, dark, width});
    return out;
}

// The product grid places its cards by hand and lets the ones at the edge run past it.
ArtifactOptions tillOptions()
{
    ArtifactOptions o = tavrin::testing::atHeight(kHeight);
    o.mayOverflow = [](const QWidget* w) {
        // The walk starts at the widget itself, so the grid and the order drawer are exempt
        // together with everything inside them. The drawer is recognised by its object name, so
        // renaming it would end its exemption.
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (qobject_cast<const ProductGrid*>(p) || p->objectName() == QLatin1String("posOrderDrawer"))
                return true;
        return false;
    };
    return o;
}

// Needs an open order to receive the lines, and adds both lines before the events that change
// them.
void fillCart(TillWorld& world)
{
    // The name is JSON holding both languages, so the same cart serves the English and the Arabic
    // looks.
    world.orders->add(oev::AddItem{item(1, R"({"en":"Arabic Coffee","ar":"قهوة عربية"})", 4.5), 2});
    world.orders->add(oev::AddItem{item(4, R"({"en":"Croissant","ar":"كرواسون"})", 14.25), 1});
    world.orders->add(oev::ApplyLineDiscount{4, 10});
    // The quantity is already 2, so what this changes is the line's text.
    world.orders->add(oev::UpdateQuantity{1, 2, QStringLiteral("no sugar")});
}

// The data and the environment's answers are in place before the page is built, so its first load
// already finds them. The window owns the returned page; the caller only borrows it.
PosShellPage* openShell(TillWorld& world, Window& w)
{
    fillDemo(*world.catalogue);
    // These coroutine lambdas capture nothing, and should stay so: captures live in the lambda
    // object and not in the coroutine's frame.
    world.env->lastSequence = []() -> QCoro::Task<std::optional<int>> { co_return 6; };
    world.env->cashier = []() -> QCoro::Task<std::optional<PosCashier>> {
        co_return PosCashier{QStringLiteral("Sara Ali"), QStringLiteral("cashier")};
    };
    auto* page = new PosShellPage(world.env, &w.window);
    auto* l = new QVBoxLayout(&w.window);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
    world.settle();
    world.orders->add(oev::CreateNewOrder{});
    world.orders->add(oev::SelectTab{1});
    // Comes after the tab is selected, so the lines go into the order on screen.
    fillCart(world);
    world.time.advance(2500); // the first load's wait is over
    world.settle();
    return page;
}

// Three widths with four looks each give 12 captures: eight for the wide writer and four for the
// medium one.
TEST(TillArtifacts, ShellWithCatalogueAndCart)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter wide(QStringLiteral("pos_shell"), tillOptions());
    ArtifactWriter medium(QStringLiteral("pos_shell_medium"), tillOptions());
    for (int width : {1280, 1000, 800}) {
        for (const Look& look : lookSet(width)) {
            TillWorld world;
            Window w(look.width, look.dark, look.lang, kHeight);
            PosShellPage* page = openShell(world, w);
            // 800 is below 920 and gives the narrow body; 1000 and 1280 both give two panes.
            EXPECT_EQ(page->bodyKind(), width < 920 ? PosShellPage::BodyKind::narrow : PosShellPage::BodyKind::twoPane);
            (width == 1000 ? medium : wide).capture(w.window, look);
        }
    }
}

TEST(TillArtifacts, NarrowShellWithTheOrderDrawerOpen)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter writer(QStringLiteral("pos_order_drawer"), tillOptions());
    for (const Look& look : lookSet(800)) {
        TillWorld world;
        Window w(look.width, look.dark, look.lang, kHeight);
        PosShellPage* page = openShell(world, w);
        // The drawer belongs to the narrow layout, hence the single width of 800; the pointer must
        // be checked before it is used below.
        ASSERT_NE(page->narrowLayout(), nullptr);
        page->narrowLayout()->drawer()->toggle();
        // Jumps to the end of the slide, so the image does not depend on how far the animation had
        // come.
        page->narrowLayout()->drawer()->finishAnimation();
        world.settle();
        writer.capture(w.window, look);
    }
}

TEST(TillArtifacts, CatalogueWhileItLoadsAndSubcategories)
{
    tavrin::testing::useAppFonts();
    ArtifactOptions skeletons = tillOptions();
    skeletons.mirror = tavrin::testing::Mirror::directionOnly; // placeholders only: no text to hold side by side
    ArtifactWriter loadingWide(QStringLiteral("pos_catalog_loading"), skeletons);
    ArtifactWriter loadingMedium(QStringLiteral("pos_catalog_loading_medium"), skeletons);
    ArtifactWriter subsWide(QStringLiteral("pos_catalog_subcategories"), tillOptions());
    ArtifactWriter subsMedium(QStringLiteral("pos_catalog_subcategories_medium"), tillOptions());
    for (int width : {1280, 1000, 800}) {
        ArtifactWriter& loading = width == 1000 ? loadingMedium : loadingWide;
        ArtifactWriter& subs = width == 1000 ? subsMedium : subsWide;
        for (const Look& look : lookSet(width)) {
            {
                // Each half has its own block, so this world and window are gone before the loaded
                // catalogue is built.
                TillWorld world;
                // With the load still in progress and no demo data filled in, the pane stays on
                // its placeholders.
                world.phase = QStringLiteral("in_progress");
                Window w(look.width, look.dark, look.lang, kHeight);
                ui::TextController search;
                // The pane is mounted without the shell page, so the test itself opens an order
                // and starts the catalogue.
                world.orders->add(oev::CreateNewOrder{});
                world.catalog->add(catalog_event::Started{});
                auto* pane = new CatalogPane({world.env, &search, width < 920, {}}, &w.window);
                auto* l = new QVBoxLayout(&w.window);
                l->setContentsMargins(0, 0, 0, 0);
                l->addWidget(pane);
                world.settle();
                EXPECT_EQ(pane->itemArea(), CatalogPane::ItemArea::loading);
                loading.capture(w.window, look);
            }
            {
                TillWorld world;
                Window w(look.width, look.dark, look.lang, kHeight);
                ui::TextController search;
                fillDemo(*world.catalogue);
                world.orders->add(oev::CreateNewOrder{});
                world.catalog->add(catalog_event::Started{});
                auto* pane = new CatalogPane({world.env, &search, width < 920, {}}, &w.window);
                auto* l = new QVBoxLayout(&w.window);
                l->setContentsMargins(0, 0, 0, 0);
                l->addWidget(pane);
                world.settle();
                world.catalog->add(catalog_event::CategorySelected{1});
                // Lets category 1 take effect before subcategory 11, which is picked within it.
                world.settle();
                world.catalog->add(catalog_event::SubcategorySelected{11});
                world.time.advance(2500);
                world.settle();
                EXPECT_TRUE(pane->showsSubcategoryStrip());
                // The fade is waited for by polling, up to a limit of 3000, and not by advancing
                // the world's clock.
                EXPECT_TRUE(tavrin::testing::waitUntil([&] { return !pane->stripAnimating(); }, 3000)); // the strip's fade-in
                subs.capture(w.window, look);
            }
        }
    }
}

// Each look is drawn in three phases: 0 is loading, 1 is done and 2 is failed. That makes 3 widths
// x 4 looks x 3 phases = 36 captures.
TEST(TillArtifacts, ReloadOverlayPhases)
{
    tavrin::testing::useAppFonts();
    ArtifactOptions o = tavrin::testing::atHeight(kHeight);
    o.mirror = tavrin::testing::Mirror::directionOnly; // a centred card
    ArtifactWriter loadingWide(QStringLiteral("pos_reload_overlay_loading"), o);
    ArtifactWriter doneWide(QStringLiteral("pos_reload_overlay_done"), o);
    ArtifactWriter failedWide(QStringLiteral("pos_reload_overlay_failed"), o);
    ArtifactWriter loadingMedium(QStringLiteral("pos_reload_overlay_loading_medium"), o);
    ArtifactWriter doneMedium(QStringLiteral("pos_reload_overlay_done_medium"), o);
    ArtifactWriter failedMedium(QStringLiteral("pos_reload_overlay_failed_medium"), o);
    for (int width : {1280, 1000, 800}) {
        ArtifactWriter& loading = width == 1000 ? loadingMedium : loadingWide;
        ArtifactWriter& done = width == 1000 ? doneMedium : doneWide;
        ArtifactWriter& failed = width == 1000 ? failedMedium : failedWide;
        for (const Look& look : lookSet(width)) {
            for (int phase = 0; phase < 3; ++phase) {
                TillWorld world;
                // Taken from the world's fake clock, so the load always began 75 seconds, or 1:15,
                // before the capture's starting time.
                const QDateTime started = world.time.now().toUTC().addSecs(-75);
                if (phase == 0) {
                    world.phase = QStringLiteral("in_progress");
                    // One finished row and one under way: 36200 of 100000 is 36.2 percent.
                    world.progress = {progressRow("categories", 48, 48, true, started),
                                      progressRow("items", 36200, 100000, false, started)};
                } else if (phase == 1) {
                    // All rows are complete; the customers row has no total, which covers a
                    // finished count with nothing to measure it against.
                    world.progress = {progressRow("categories", 48, 48, true, started), progressRow("items", 100000, 100000, true, started),
                                      progressRow("customers", 2310, std::nullopt, true, started)};
                } else {
                    world.phase = QStringLiteral("not_started");
                    // Six answers cover the first attempt and one retry after each of the five
                    // pauses below.
                    for (int i = 0; i < 6; ++i)
                        world.reloadAnswers.push_back(QStringLiteral("offline"));
                }
                Window w(look.width, look.dark, look.lang, kHeight);
                auto* overlay = new ReloadDataOverlay(world.env, [] {}, &w.window);
                overlay->show();
                world.settle();
                if (phase == 2) {
                    overlay->startReload();
                    // Settling comes before each advance, so the failed attempt has been handled
                    // and its pause begun when the clock moves. The pauses add up to 125 seconds.
                    for (int pause : {5, 10, 20, 30, 60}) {
                        world.settle();
                        world.time.advance(pause * 1000);
                    }
                    // Handles the sixth answer, after which no pause is left and the status must
                    // be failed.
                    world.settle();
                    EXPECT_EQ(overlay->status(), reload::Status::failed);
                }
                // Needed in every phase, so that the card is drawn at rest and not halfway through
                // its entry.
                overlay->finishEntryAnimation();
                (phase == 0 ? loading : phase == 1 ? done : failed).capture(w.window, look);
            }
        }
    }
}

} // namespace
} // namespace tavrin::pos::till
