/*
 * Tests the till's selling page from the outside: widgets are built in a test window, events go to
 * the order and catalogue blocs or clicks to the buttons, and the checks read bloc state and
 * widget getters. TillWorld supplies the environment, a clock that moves by hand and counters such
 * as reloadCalls, and settle has to run before results that arrive later can be read. The fixtures
 * keep their world longer than their window. Tests without a fixture cover the reload arithmetic,
 * the bar's geometry and the quick actions, and one test near the end runs the page over a real
 * database.
 */
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/point_of_sale/view/till/narrow_layout.h"
#include "features/point_of_sale/view/till/reload_overlay.h"
#include "features/point_of_sale/view/till/till_shell.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "till_fixture.h"

#include <QAbstractButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tavrin::pos::till {
namespace {

using namespace testing;
namespace oev = orders_event;
using reload::Status;

// --- reload overlay: its figures

TEST(ReloadFigures, ElapsedTimeFormats)
{
    // The pairs sit on both sides of each unit change: 59 is still plain seconds, 60 brings in
    // minutes. Smaller units are padded to two digits, so 65 gives 1m 05s, and 3725 = 3600 + 2 *
    // 60 + 5 gives 1h 02m 05s.
    const std::pair<qint64, const char*> cases[] = {{7, "7s"}, {59, "59s"}, {60, "1m 00s"}, {65, "1m 05s"},
                                                     {3600, "1h 00m 00s"}, {3725, "1h 02m 05s"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(reload::formatElapsed(n), QString::fromLatin1(text)) << n;
}

TEST(ReloadFigures, ShownCountsCloseFivePercentOfTheGapAndLandExactly)
{
    // Collects the increments, not the counts, so that both the shrinking pace and the last step
    // can be checked. The loop ends only because countStep moves by at least 1 while a gap is
    // left.
    std::vector<qint64> steps;
    qint64 c = 0;
    while (c < 1000) {
        const qint64 next = reload::countStep(c, 1000);
        steps.push_back(next - c);
        c = next;
    }
    // Five percent of the gap is rounded up: 1000 gives 50, the remaining 950 gives 47.5 and so
    // 48, the remaining 902 gives 45.1 and so 46. Plain rounding would make the third step 45.
    EXPECT_EQ((std::vector<qint64>(steps.begin(), steps.begin() + 3)), (std::vector<qint64>{50, 48, 46}));
    EXPECT_EQ(c, 1000);
    // With a gap of 1 the five percent is 0.05, which rounds up to 1, so the count lands on the
    // target and neither stops short nor runs past it.
    EXPECT_EQ(steps.back(), 1);
}

TEST(ReloadFigures, OverallProgressIsTheMeanOfTheDatasets)
{
    using Rows = std::map<QString, db::DatasetSyncProgressData>;
    // Builds a map with the items dataset alone. The other datasets have no row and add 0 to the
    // mean, which is why the expected values below are divided by 3.
    auto one = [](qint64 downloaded, std::optional<qint64> total, bool complete) {
        return Rows{{"items", progressRow("items", downloaded, total, complete)}};
    };
    struct Case {
        Rows rows;
        // The running count on screen, which can lag behind the downloaded one. The completed case
        // passes 0 here and still expects a full third, so completion outweighs the shown count.
        qint64 shown;
        double expected;
    };
    const Case cases[] = {
        {one(40, std::nullopt, false), 40, 40.0 / 100 / 3},     // an unknown total counts twice the count, at least 100
        {one(1000, std::nullopt, false), 1000, 0.5 / 3},
        {one(990, 1000, false), 990, 0.99 / 3},
        {one(1000, 1000, false), 1000, 0.99 / 3},               // not complete: held below 1
        {one(1000, 1000, true), 0, 1.0 / 3},
        {Rows{}, 0, 0},
    };
    // In the first case the assumed total is the larger of 2 * 40 and 100, so the share is 40 /
    // 100. In the second, 2 * 1000 wins over 100 and the share is 0.5.
    for (const Case& c : cases) {
        const std::map<QString, qint64> shown{{"items", c.shown}};
        EXPECT_NEAR(reload::overallPercent(Status::loading, c.rows, shown), c.expected, 1e-9);
    }
    // Outside loading the status decides alone: idle gives 0 although the row is complete, and
    // done gives 1 although there are no rows.
    EXPECT_EQ(reload::overallPercent(Status::idle, one(5, 5, true), {}), 0);
    EXPECT_EQ(reload::overallPercent(Status::done, {}, {}), 1);
}

TEST(ReloadFigures, RowBars)
{
    EXPECT_EQ(reload::rowBar(reload::ItemStatus::done, std::nullopt, 0), 1);
    // A single row with an unknown total follows a rule of its own: 10 records already fill half
    // the bar, where the overall figure would count them as 10 of 100.
    EXPECT_DOUBLE_EQ(reload::rowBar(reload::ItemStatus::active, std::nullopt, 10), 0.5);
    // Even 90000 records leave the bar at 0.85, so a download of unknown size doesn't look
    // finished.
    EXPECT_DOUBLE_EQ(reload::rowBar(reload::ItemStatus::active, std::nullopt, 90000), 0.85);
    // All records are in but the row is still active, so the bar is held at 0.99. Only the done
    // status gives 1, and it does so without a total or a count.
    EXPECT_DOUBLE_EQ(reload::rowBar(reload::ItemStatus::active, 1000, 1000), 0.99);
    EXPECT_EQ(reload::rowBar(reload::ItemStatus::waiting, std::nullopt, 0), 0);
}

// --- reload overlay: the screen

class OverlayTest : public ::testing::Test {
protected:
    // Declared before the window, so it is destroyed after it: members go in reverse order, and
    // the overlay in the window still has its environment while it is being deleted.
    TillWorld world;
    std::unique_ptr<Window> window;
    // Owned by the window through Qt's parent link and valid only after open. The test must not
    // delete it.
    ReloadDataOverlay* overlay = nullptr;
    // Counts calls of the close callback. The callback does nothing else, so the overlay stays in
    // place after a close and can be clicked again.
    int closes = 0;
    // Set the world's phase, progress and queued answers before calling this when the first view
    // depends on them. The overlay reads them while it is shown and settled here.
    void open(const char* lang = "en")
    {
        window = std::make_unique<Window>(1280, false, lang);
        overlay = new ReloadDataOverlay(world.env, [this] { ++closes; }, &window->window);
        overlay->show();
        world.settle();
    }
};

TEST_F(OverlayTest, AfterACompletedBootstrapItShowsDoneWithTheFinalCounts)
{
    // The customers row is complete although its total was never known, so its line must come from
    // the completion flag and not from a comparison of count and total.
    world.progress = {progressRow("categories", 12, 12, true), progressRow("items", 800, 800, true),
                      progressRow("customers", 40, std::nullopt, true)};
    open();
    EXPECT_EQ(overlay->status(), Status::done);
    EXPECT_EQ(overlay->percentText(), QStringLiteral("100%"));
    EXPECT_EQ(overlay->rowPill("items"), QStringLiteral("800 / 800"));
    EXPECT_EQ(overlay->rowLine("customers"), QStringLiteral("Loaded"));
    EXPECT_EQ(overlay->statusLineText(), QStringLiteral("All data ready — you can open the point of sale"));
    ASSERT_NE(overlay->actionButton(), nullptr);
    EXPECT_EQ(overlay->actionButton()->text(), QStringLiteral("Reload Data"));
    EXPECT_EQ(world.reloadCalls, 0); // opening starts nothing
}

TEST_F(OverlayTest, DuringAReloadCountsRunAndElapsedTimeStandsStillWithoutProgress)
{
    world.phase = QStringLiteral("in_progress");
    // The start time is taken from the world's clock and not from the system's, so the overlay
    // opens at exactly 42 seconds however slowly the test runs.
    const QDateTime started = world.time.now().toUTC().addSecs(-42);
    world.progress = {progressRow("categories", 12, 12, true, started), progressRow("items", 100, 1000, false, started)};
    open();
    EXPECT_EQ(overlay->status(), Status::loading);
    EXPECT_EQ(overlay->elapsedSeconds(), 42);
    EXPECT_EQ(overlay->statusLineText(), QStringLiteral("Loading Products data…"));
    // Customers has no progress row at all. The overlay still lists it, with a dash for the count
    // and as waiting.
    EXPECT_EQ(overlay->rowPill("customers"), QStringLiteral("—"));
    EXPECT_EQ(overlay->rowLine("customers"), QStringLiteral("Waiting"));
    // While a reload runs there is no action button, so a second reload cannot be started from
    // here.
    EXPECT_EQ(overlay->actionButton(), nullptr);
    EXPECT_EQ(overlay->elapsedText(), QStringLiteral("42s"));

    world.setProgress({progressRow("categories", 12, 12, true, started), progressRow("items", 600, 1000, false, started)});
    EXPECT_EQ(overlay->shownCount("items"), 100); // runs after the downloaded count
    world.time.advance(50);
    // One step of countStep has run: the gap from 100 to 600 is 500, five percent of it is 25, and
    // 100 + 25 = 125.
    EXPECT_EQ(overlay->shownCount("items"), 125);
    world.time.advance(1000);
    // 1050 ms have passed since the last progress, which adds one whole second to the 42.
    EXPECT_EQ(overlay->elapsedSeconds(), 43);
    world.time.advance(8000);
    EXPECT_TRUE(overlay->stalled());
    // The clock is now 9050 ms past the last progress, yet only 4 seconds were added to the 42
    // before the count froze.
    EXPECT_EQ(overlay->elapsedSeconds(), 46); // counted only while progress kept coming
    world.setProgress({progressRow("items", 700, 1000, false, started)});
    world.time.advance(1000);
    EXPECT_FALSE(overlay->stalled());
    // Fresh progress lets the time go on from the frozen 46. The seconds spent stalled are not
    // made up, so one more second gives 47.
    EXPECT_EQ(overlay->elapsedSeconds(), 47);

    world.setPhase(QStringLiteral("completed"));
    EXPECT_EQ(overlay->status(), Status::done);
    // The clock does not move between the phase change and this check: completion puts the final
    // count on screen at once and does not let it run there in steps.
    EXPECT_EQ(overlay->shownCount("items"), 700);
}

TEST_F(OverlayTest, AFailingReloadIsRetriedFiveTimesWithGrowingPausesThenOffersRetry)
{
    open();
    // Six failures are needed: one for the first call and five for the retries. The seventh call,
    // made by the button, then finds no queued failure and stays in loading.
    for (int i = 0; i < 6; ++i)
        world.reloadAnswers.push_back(QStringLiteral("offline"));
    overlay->startReload();
    world.settle();
    EXPECT_EQ(world.reloadCalls, 1);
    // Pauses in seconds, in the order they are used. Each one starts after the failure before it,
    // so the fifth retry comes 125 seconds of pauses after the first call.
    const int pauses[] = {5, 10, 20, 30, 60};
    for (int i = 0; i < 5; ++i) {
        // Stops one millisecond short of the pause to show that the retry isn't early; the single
        // millisecond below then sets it off. For the first pause that is 4999 ms with one call
        // and 5000 ms with two.
        world.time.advance(pauses[i] * 1000 - 1);
        world.settle();
        EXPECT_EQ(world.reloadCalls, i + 1) << "before pause " << i;
        world.time.advance(1);
        world.settle();
        EXPECT_EQ(world.reloadCalls, i + 2) << "after pause " << i;
    }
    // The sixth call has failed as well and no pauses are left, so the overlay stops by itself and
    // waits for the user.
    EXPECT_EQ(overlay->status(), Status::failed);
    EXPECT_EQ(overlay->subtitleText(), QStringLiteral("Loading was cancelled"));
    ASSERT_NE(overlay->actionButton(), nullptr);
    EXPECT_EQ(overlay->actionButton()->text(), QStringLiteral("Retry"));
    QTest::mouseClick(overlay->actionButton(), Qt::LeftButton);
    world.settle();
    EXPECT_EQ(world.reloadCalls, 7);
    // A retry by hand starts a new round: the counter is back at 0, so the automatic retries are
    // available again.
    EXPECT_EQ(overlay->retryCount(), 0);
    EXPECT_EQ(overlay->status(), Status::loading);
}

TEST_F(OverlayTest, BackAndTheBackdropClose)
{
    open("ar");
    EXPECT_EQ(overlay->backButton()->text(), QStringLiteral("رجوع"));
    QTest::mouseClick(overlay->backButton(), Qt::LeftButton);
    // The point lies near the overlay's corner, outside the card, so the press lands on the
    // backdrop. Together with the back button it makes the two closes expected below.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(overlay->card(), Qt::LeftButton, {}, QPoint(100, 20)); // the card itself: nothing
    EXPECT_EQ(closes, 2);
}

// --- shell

class ShellTest : public ::testing::Test {
protected:
    // Must outlive the window, whose page works on this environment, so it is declared first and
    // destroyed last.
    TillWorld world;
    std::unique_ptr<Window> window;
    PosShellPage* shell = nullptr;
    // Builds the page in a window of the given width, which decides between the wide and the
    // narrow form. Environment callbacks that run during opening must be set before this call.
    void open(int width = 1280, const char* lang = "en")
    {
        window = std::make_unique<Window>(width, false, lang);
        shell = new PosShellPage(world.env, &window->window);
        auto* l = new QVBoxLayout(&window->window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(shell);
        world.settle();
    }
    // Returns a reference to the live state, which shows later events too. Copy the state where an
    // earlier moment has to be kept.
    const PosOrdersState& orders() { return world.orders->state(); }
};

TEST_F(ShellTest, TheFirstTabFollowsTodaysHighestSequence)
{
    // The sequence is read by a coroutine, so the first tab exists only after open has settled.
    // The highest number used today is 41, so the new order takes 42.
    world.env->lastSequence = []() -> QCoro::Task<std::optional<int>> { co_return 41; };
    open();
    ASSERT_EQ(orders().tabs.size(), 1u);
    EXPECT_EQ(orders().tabs[0].order.id, 42);
    ASSERT_EQ(shell->tabButtons().size(), 1u);
    EXPECT_EQ(shell->tabButtons()[0]->text(), QStringLiteral("Order #42"));
}

TEST_F(ShellTest, ReenteringKeepsTheTabsAndAnUnreadableSequenceOpensNone)
{
    // Three tabs exist before the page does, as when the user returns to the till. Opening the
    // page must not add a fourth.
    world.orders->add(oev::CreateNewOrder{});
    world.orders->add(oev::CreateNewOrder{});
    world.orders->add(oev::CreateNewOrder{});
    open();
    EXPECT_EQ(orders().tabs.size(), 3u);

    TillWorld other;
    // No value means that the sequence could not be read. The page then opens no tab with a
    // guessed number and leaves the start to the New Order button.
    other.env->lastSequence = []() -> QCoro::Task<std::optional<int>> { co_return std::nullopt; };
    Window w(1280);
    // The page sits on the stack and also has a parent. It is declared after the window, so it is
    // destroyed first and takes itself off the parent's child list; the other order would delete
    // it twice.
    PosShellPage page(other.env, &w.window);
    other.settle();
    EXPECT_FALSE(other.orders->state().hasTabs());
    QTest::mouseClick(page.newOrderButton(), Qt::LeftButton);
    EXPECT_EQ(other.orders->state().tabs.size(), 1u);
}

TEST_F(ShellTest, ASingleEmptyTabCannotBeClosedAndBackFollowsTheTabsMode)
{
    open();
    // Closing the only tab while it is empty would change nothing, so it is refused. One item in
    // it is enough to make it closable.
    EXPECT_FALSE(PosShellPage::isClosable(orders(), orders().activeTab()));
    world.orders->add(oev::AddItem{item(1, "Tea", 20), 1});
    EXPECT_TRUE(PosShellPage::isClosable(orders(), orders().activeTab()));

    int left = 0;
    // Set after the page was opened, so the page has to look the callback up when it leaves and
    // not when it is built.
    world.env->leave = [&] { ++left; };
    world.orders->add(oev::SwitchView{PosViewMode::payment});
    world.settle();
    EXPECT_EQ(shell->bodyKind(), PosShellPage::BodyKind::payment);
    EXPECT_EQ(shell->scannerPill(), nullptr); // no switch during payment
    // Back goes one step at a time: from collecting to payment, from payment to the selling view,
    // and only from there out of the till. The leave counter therefore reaches 1 at the very last
    // call.
    shell->handleBack();
    EXPECT_EQ(orders().activeTab().viewMode, PosViewMode::order);

    world.orders->add(oev::AddTender{QStringLiteral("Cash"), 23, QStringLiteral("t1")});
    world.orders->add(oev::BeginCollection{});
    ASSERT_EQ(orders().activeTab().viewMode, PosViewMode::collecting);
    // A tab in the middle of collecting money can't be closed, even though it holds an item.
    EXPECT_FALSE(PosShellPage::isClosable(orders(), orders().activeTab()));
    shell->handleBack(); // tenders exist: pause
    EXPECT_EQ(orders().activeTab().viewMode, PosViewMode::payment);
    EXPECT_EQ(orders().activeTab().payment.tenders.size(), 1u);
    shell->handleBack();
    shell->handleBack(); // the selling view: leave the till
    EXPECT_EQ(left, 1);
}

TEST_F(ShellTest, TheBodyArrangesItselfByWidth)
{
    struct Case {
        int width;
        PosShellPage::BodyKind kind;
        double cart;
    };
    // At 1180 the cart takes 33 percent, 0.33 * 1180 = 389.4. One pixel less switches to a fixed
    // 380, although 33 percent would still be 389.07. At 919 there is no cart column, and the
    // missing width is read as 0.
    for (const Case& c : {Case{1280, PosShellPage::BodyKind::twoPane, 0.33 * 1280}, Case{1180, PosShellPage::BodyKind::twoPane, 389.4},
                          Case{1179, PosShellPage::BodyKind::twoPane, 380}, Case{919, PosShellPage::BodyKind::narrow, 0}}) {
        SCOPED_TRACE(c.width);
        EXPECT_NEAR(PosShellPage::cartWidthFor(c.width, c.width).value_or(0), c.cart, 1e-9);
        // A world and a window are made anew for each width. The window goes first at the end of a
        // round and deletes its page while the world still exists.
        TillWorld w;
        Window win(c.width);
        auto* page = new PosShellPage(w.env, &win.window);
        auto* l = new QVBoxLayout(&win.window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(page);
        w.settle();
        EXPECT_EQ(page->bodyKind(), c.kind);
        if (c.kind == PosShellPage::BodyKind::twoPane) {
            // The laid out column has a whole number of pixels, so 422.4 or 389.4 can only be met
            // to within one pixel.
            EXPECT_NEAR(page->cartWidth(), c.cart, 1.0);
            EXPECT_NE(page->scannerPill(), nullptr);
            EXPECT_EQ(page->tabMenuButton(), nullptr);
        } else {
            // The narrow form swaps the row of tab buttons for one menu button and drops the
            // scanner pill, so code that uses these getters must expect null or an empty list.
            EXPECT_NE(page->narrowLayout(), nullptr);
            EXPECT_NE(page->tabMenuButton(), nullptr);
            EXPECT_TRUE(page->tabButtons().empty());
            EXPECT_EQ(page->scannerPill(), nullptr);
        }
    }
}

TEST_F(ShellTest, SwitchingTabsRestoresEachTabsCategoryAndSearch)
{
    fillDemo(*world.catalogue);
    open();
    world.catalog->add(catalog_event::CategorySelected{2});
    world.settle();
    world.orders->add(oev::CreateNewOrder{}); // tab 2, now first and active
    world.settle();
    // The category belongs to the tab and not to the till: the new tab starts with none, while the
    // first one keeps its choice.
    EXPECT_FALSE(world.catalog->state().selectedCategoryId.has_value());
    world.catalog->add(catalog_event::Searched{QStringLiteral("Tea")});
    world.settle();
    // The position is 1 because a new tab goes in at the front and pushes the older one back.
    world.orders->add(oev::SelectTab{1}); // back to tab 1
    world.settle();
    EXPECT_EQ(world.catalog->state().selectedCategoryId, 2);
    EXPECT_TRUE(shell->searchController()->text().isEmpty());
    world.orders->add(oev::SelectTab{0});
    world.settle();
    // The restored text is the lower case form kept by the search, not the "Tea" that was entered.
    EXPECT_EQ(shell->searchController()->text(), QStringLiteral("tea"));
    EXPECT_EQ(world.catalog->state().searchQuery, QStringLiteral("tea"));
}

TEST_F(ShellTest, TheScannerPillNamesTheOtherViewAndDeletingATabAsksFirst)
{
    int customerStarts = 0, scannerOpens = 0;
    // Must be set before open, which is where the customers are started, exactly once.
    world.env->startCustomers = [&] { ++customerStarts; };
    world.env->scannerOpened = [&] { ++scannerOpens; };
    open();
    EXPECT_EQ(customerStarts, 1);
    ASSERT_NE(shell->scannerPill(), nullptr);
    EXPECT_EQ(shell->scannerPill()->text(), QStringLiteral("Scanner"));
    QTest::mouseClick(shell->scannerPill(), Qt::LeftButton);
    world.settle();
    EXPECT_EQ(shell->activeView(), PosMainView::scanner);
    EXPECT_FALSE(orders().catalogView);
    EXPECT_EQ(shell->scannerPill()->text(), QStringLiteral("Catalog"));
    EXPECT_EQ(scannerOpens, 1);
    // Only the way to the scanner counts as opening it, so the counter stays at 1 on the way back
    // to the catalogue.
    shell->switchMainView(); // the compact menu's "Catalog": back without a scanner event
    EXPECT_EQ(shell->activeView(), PosMainView::catalog);
    EXPECT_EQ(scannerOpens, 1);

    world.orders->add(oev::AddItem{item(1, "Tea"), 1});
    QString asked;
    std::function<void()> confirm;
    // Takes the place of the dialog: it keeps the question and the confirmation instead of
    // answering. The confirmation is copied because it is called after this function has returned.
    world.env->confirmDelete = [&](QWidget*, const QString&, const QString& message, const QString&, std::function<void()> ok) {
        asked = message;
        confirm = ok;
    };
    // Kept as a number before the deletion, since the active tab is a different one afterwards.
    const int id = orders().activeTab().order.id;
    shell->confirmDeleteTab(id);
    EXPECT_EQ(asked, QStringLiteral("Are you sure you want to delete order #%1?").arg(id));
    // Asking alone deletes nothing; the tab goes only when the confirmation is called.
    EXPECT_EQ(orders().tabs.size(), 1u);
    confirm();
    ASSERT_EQ(orders().tabs.size(), 1u);
    EXPECT_NE(orders().activeTab().order.id, id); // a fresh tab replaces the last one
}

TEST_F(ShellTest, ReloadDataShowsTheOverlayOverThePage)
{
    open();
    shell->showReloadOverlay();
    ASSERT_NE(shell->reloadOverlay(), nullptr);
    QTest::mouseClick(shell->reloadOverlay()->actionButton(), Qt::LeftButton);
    world.settle();
    EXPECT_EQ(world.reloadCalls, 1); // the reload (and with it the sync loops) starts from here
    QTest::mouseClick(shell->reloadOverlay()->backButton(), Qt::LeftButton);
    // The getter is null right after the click, with no settling in between, so the page must let
    // go of the overlay as part of the close itself.
    EXPECT_EQ(shell->reloadOverlay(), nullptr);
}

// --- narrow layout

class DrawerTest : public ::testing::Test {
protected:
    TillWorld world;
    std::unique_ptr<Window> window;
    PosNarrowDrawerLayout* layout = nullptr;
    PosOrderDrawer* drawer() { return layout->drawer(); }
    void open()
    {
        // The height of 800 matters here: the drawer's full height is worked out from it.
        window = std::make_unique<Window>(700, false, "en", 800);
        layout = new PosNarrowDrawerLayout(world.env, new QWidget, &window->window);
        auto* l = new QVBoxLayout(&window->window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(layout);
        world.settle();
    }
};

TEST_F(DrawerTest, TheClosedHandleShowsLinesAndTotal)
{
    open();
    // No tab exists yet, and the handle has to cope with that by showing zeros.
    EXPECT_EQ(drawer()->countText(), QStringLiteral("0"));
    EXPECT_EQ(drawer()->totalText(), QStringLiteral("0.00"));
    EXPECT_EQ(drawer()->currentHeight(), PosOrderDrawer::kHandleHeight);
    world.orders->add(oev::CreateNewOrder{});
    PosItemEntity a = item(1, "A", 50), b = item(2, "B", 30), c = item(3, "C", 20);
    // With the same rate on all three lines the tax follows from the discounted sum: 20 percent
    // off item 1 takes 10 from the 100, 15 percent of the remaining 90 is 13.5, and 90 + 13.5 =
    // 103.50.
    for (auto* i : {&a, &b, &c})
        i->taxPercent = 15;
    world.orders->add(oev::AddItem{a, 1});
    world.orders->add(oev::AddItem{b, 1});
    world.orders->add(oev::AddItem{c, 1});
    world.orders->add(oev::ApplyLineDiscount{1, 20}); // subtotal 100, discount 10, tax 13.5
    EXPECT_EQ(drawer()->countText(), QStringLiteral("3"));
    EXPECT_EQ(drawer()->totalText(), QStringLiteral("103.50"));
    // isVisibleTo asks whether the chip would show if the drawer did, so the answer doesn't depend
    // on the window being on screen.
    EXPECT_FALSE(drawer()->customerChip()->isVisibleTo(drawer()));
}

TEST_F(DrawerTest, FlingsAndTheHalfwayRuleDecideOpenOrClosed)
{
    open();
    struct Case {
        double start;
        double speed;
        bool open;
    };
    // A speed beyond 300 in either direction decides alone, downwards to close and upwards to
    // open. At exactly 300 the position decides, and it has to be past the middle: 0.5 closes,
    // 0.51 opens. The last case leaves the drawer open for the checks after the loop.
    for (const Case& c : {Case{0.9, 301, false}, Case{0.2, -301, true}, Case{0.9, 300, true}, Case{0.5, 0, false}, Case{0.51, 0, true}}) {
        // Dragging is in pixels and upwards is negative. From closed to 0.9 with a full height of
        // 696 this is -0.9 * 696 = -626.4; from open to 0.9 it is +69.6.
        drawer()->dragBy(-(c.start - drawer()->value()) * drawer()->fullHeight());
        EXPECT_NEAR(drawer()->value(), c.start, 1e-6);
        drawer()->endDrag(c.speed);
        // Takes the drawer to its resting place without waiting, so the value can be compared with
        // exactly 1 or 0.
        drawer()->finishAnimation();
        EXPECT_EQ(drawer()->isOpen(), c.open) << c.start << " at " << c.speed;
        EXPECT_EQ(drawer()->value(), c.open ? 1.0 : 0.0);
    }
    EXPECT_EQ(drawer()->currentHeight(), drawer()->fullHeight());
    EXPECT_EQ(drawer()->fullHeight(), int(std::lround(0.87 * 800)));
    EXPECT_TRUE(drawer()->customerChip()->isVisibleTo(drawer()));
    EXPECT_EQ(drawer()->chipText(), QStringLiteral("Select a customer"));
    world.orders->add(oev::CreateNewOrder{});
    world.orders->add(oev::SelectCustomer{PosCustomerEntity{5, QString(), std::nullopt, std::nullopt}});
    // A customer with an empty name still counts as selected: the chip shows a dash and not the
    // invitation to choose one.
    EXPECT_EQ(drawer()->chipText(), QStringLiteral("-"));
}

} // namespace
} // namespace tavrin::pos::till

namespace tavrin::pos::till {
namespace {

// Searches the whole tree below root and returns the first visible match, or null. Hidden buttons
// are passed over, since a page can hold the same caption in a part that isn't shown.
QAbstractButton* buttonWithText(QWidget* root, const QString& text)
{
    for (auto* b : root->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisibleTo(root))
            return b;
    return nullptr;
}

TEST_F(ShellTest, SettingsSheetCashInOutStaysOpenAndReloadDataClosesItForTheOverlay)
{
    open();
    shell->topBar()->runSettingsAction();
    world.settle();
    auto sheets = [&] { return window->window.findChildren<ui::KitOverlay*>().size(); };
    ASSERT_EQ(sheets(), 1u);
    // From here on this variable hides the fixture's open method within the test.
    QAbstractButton* open = buttonWithText(&window->window, QStringLiteral("Open"));
    ASSERT_NE(open, nullptr);
    open->click(); // the sheet slides in: press its buttons directly
    world.settle();
    EXPECT_EQ(sheets(), 1u); // "Coming soon" only
    QAbstractButton* update = buttonWithText(&window->window, QStringLiteral("Update"));
    ASSERT_NE(update, nullptr);
    update->click();
    // The sheet leaves with an animation in real time, so this polls. It looks for hidden and not
    // for deleted overlays, as the object may outlive its time on screen.
    EXPECT_TRUE(tavrin::testing::waitUntil([&] {
        for (auto* o : window->window.findChildren<ui::KitOverlay*>())
            if (o->isVisible())
                return false;
        return true;
    }));
    EXPECT_NE(shell->reloadOverlay(), nullptr);
}

} // namespace
} // namespace tavrin::pos::till

#include "features/point_of_sale/view/till/quick_actions_bar.h"

namespace tavrin::pos::till {
namespace {

// "New Order" keeps its gap from the back button on the start side in both languages.
TEST(TillShellBar, NewOrderStandsClearOfTheBackButtonInBothLanguages)
{
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ar")}) {
        for (const int width : {1280, 1000}) {
            TillWorld world;
            testing::Window w(width, false, lang);
            auto* shell = new PosShellPage(world.env, &w.window);
            auto* l = new QVBoxLayout(&w.window);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(shell);
            tavrin::testing::settle();
            auto* bar = shell->findChild<ui::WideAppBar*>();
            ASSERT_NE(bar, nullptr);
            QWidget* back = bar->control(QStringLiteral("back"));
            ASSERT_NE(back, nullptr);
            // A hidden button can keep an old or default rectangle, and the gap worked out from it
            // would prove nothing.
            ASSERT_TRUE(back->isVisible() && shell->newOrderButton()->isVisible());
            // Both rectangles are brought into window coordinates, since the two buttons need not
            // share a parent and their own positions could not be compared.
            const QRect b(back->mapTo(&w.window, QPoint(0, 0)), back->size());
            const QRect n(shell->newOrderButton()->mapTo(&w.window, QPoint(0, 0)), shell->newOrderButton()->size());
            // The pill comes after the back button in reading order, with a gap between them.
            const int gap = lang == "ar" ? b.left() - n.right() - 1 : n.left() - b.right() - 1;
            // QRect::right is the last pixel inside, hence the extra 1 in the gap: a back button
            // over pixels 0 to 39 and a pill starting at 48 leave 48 - 39 - 1 = 8. In Arabic the
            // order is mirrored, so the pill's right edge is measured against the back button's
            // left.
            EXPECT_GE(gap, 8) << lang.toStdString() << " at " << width;
        }
    }
}

// A "Not available yet" message (a settings entry without its page) lies under the till's bar,
// clear of every button in it, at every width and in both languages.
TEST(TillShellBar, AFloatingMessageLiesClearOfTheBarsButtons)
{
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ar")}) {
        for (const int width : {1366, 1000, 800}) {
            TillWorld world;
            testing::Window w(width, false, lang, 768);
            auto* shell = new PosShellPage(world.env, &w.window);
            auto* l = new QVBoxLayout(&w.window);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(shell);
            tavrin::testing::settle();
            // Shown only after the page has been laid out, so that the message is placed against
            // the bar's real position.
            ui::AppFlash::show(&w.window, ui::AppFlashStatus::info, lang == "ar" ? QStringLiteral("غير متاح بعد") : QStringLiteral("Not available yet"));
            tavrin::testing::settle();
            QWidget* flash = ui::AppFlash::overlay(&w.window);
            ASSERT_NE(flash, nullptr);
            const QRect message(flash->mapTo(&w.window, QPoint(0, 0)), flash->size());
            auto* bar = shell->findChild<ui::WideAppBar*>();
            ASSERT_NE(bar, nullptr);
            // Counts the buttons that were really compared. Without the check after the loop, a
            // bar with no visible buttons would pass.
            int buttons = 0;
            for (QAbstractButton* b : bar->findChildren<QAbstractButton*>()) {
                if (!b->isVisible())
                    continue;
                ++buttons;
                const QRect r(b->mapTo(&w.window, QPoint(0, 0)), b->size());
                EXPECT_FALSE(message.intersects(r)) << lang.toStdString() << " at " << width << ": over " << b->text().toStdString()
                                                    << b->accessibleName().toStdString();
            }
            EXPECT_GE(buttons, 2) << lang.toStdString() << " at " << width;
        }
    }
}

TEST(QuickActionsBarView, LeadsToOrdersAndCustomersInTheInterfaceLanguage)
{
    std::vector<AppRoute> went;
    testing::Window w(1280, false, "ar");
    // The bar only reports the route and doesn't navigate itself, so collecting the routes is
    // enough to check both the targets and their order.
    auto* bar = new QuickActionsBar([&](AppRoute r) { went.push_back(r); }, &w.window);
    auto* l = new QVBoxLayout(&w.window);
    l->addWidget(bar);
    tavrin::testing::settle();
    ASSERT_EQ(bar->buttons().size(), 2u);
    EXPECT_EQ(bar->buttons()[0]->text(), QStringLiteral("الطلبات"));
    EXPECT_EQ(bar->buttons()[1]->text(), QStringLiteral("العملاء"));
    const auto actions = bar->actionItems();
    EXPECT_EQ(actions[0].caption("en"), QStringLiteral("الطلبات")); // both entries carry the active language
    QTest::mouseClick(bar->buttons()[0], Qt::LeftButton);
    QTest::mouseClick(bar->buttons()[1], Qt::LeftButton);
    EXPECT_EQ(went, (std::vector{AppRoute::posOrderHistory, AppRoute::customersPage}));
}

TEST_F(ShellTest, TheCompactMenuListsTabsAndDeletesTheOneItWasBuiltWith)
{
    open(900);
    world.orders->add(oev::AddItem{item(1, "Tea"), 1});
    world.orders->add(oev::CreateNewOrder{});
    world.settle();
    ASSERT_NE(shell->tabMenuButton(), nullptr);
    const auto entries = shell->menuEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].active);
    // The new tab in front is empty but closable, because it isn't the only one.
    EXPECT_TRUE(entries[0].closable && entries[1].closable);
    // A copy on purpose: the menu works with positions, and these have meaning only together with
    // the state the menu was built from.
    const PosOrdersState builtFrom = orders();
    const int second = builtFrom.tabs[1].order.id;
    world.orders->add(oev::SelectTab{1}); // the state moves on while the menu is open
    std::vector<QString> asked;
    world.env->confirmDelete = [&](QWidget*, const QString&, const QString& message, const QString&, std::function<void()> ok) {
        asked.push_back(message);
        ok();
    };
    // Position 1 is turned into an order number through the copied state, and that number is
    // deleted. The stub confirms at once, so the tab is gone when this call returns.
    shell->applyMenuAction(OrderTabMenuAction::remove(1), builtFrom);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("#%1?").arg(second)));
    ASSERT_EQ(orders().tabs.size(), 1u);
    EXPECT_NE(orders().tabs[0].order.id, second);
    shell->applyMenuAction(OrderTabMenuAction::select(0), orders());
    EXPECT_EQ(orders().activeTabIndex, 0);
}

} // namespace
} // namespace tavrin::pos::till

#include "core/components/database/database_test_support.h"
#include "features/point_of_sale/data/repositories/pos_catalog_repository_impl.h"
#include "features/point_of_sale/view/till/product_card.h"
#include "features/point_of_sale/view/till/product_grid.h"
#include "features/point_of_sale/view/till/quantity_stepper.h"
#include "features/point_of_sale/view/till/till_search_field.h"

#include <QLineEdit>

namespace tavrin::pos::till {
namespace {

// The till over a real local database: lists come from the database worker.
class ShellOverDatabaseTest : public db::testing::DatabaseTest {};

TEST_F(ShellOverDatabaseTest, SellingFromTheStoredCatalogue)
{
    using db::testing::await;
    using tavrin::testing::waitUntil;
    std::vector<db::CategoriesCompanion> cats;
    for (int c : {1, 2}) {
        db::CategoriesCompanion cat;
        cat.id = c;
        // Names are stored as JSON with one entry per language; the item names below have English
        // only.
        cat.name = c == 1 ? QStringLiteral(R"({"en":"Drinks","ar":"مشروبات"})") : QStringLiteral(R"({"en":"Bakery","ar":"مخبوزات"})");
        cat.isActive = true;
        cats.push_back(cat);
    }
    ASSERT_TRUE(await(db->catalogDao().upsertCategories(cats)));
    std::vector<db::ItemWithCategories> rows;
    const char* names[] = {"Green Tea", "Mint Tea", "Coffee", "Croissant"};
    for (int i = 0; i < 4; ++i) {
        db::ItemsCompanion it;
        it.id = i + 1;
        it.name = QStringLiteral(R"({"en":"%1"})").arg(QLatin1String(names[i]));
        it.price = 5.0 + i;
        it.taxPercent = 15.0;
        it.isActive = true;
        // The first three items go into category 1 and the croissant into category 2.
        rows.push_back({it, {qint64(i < 3 ? 1 : 2)}});
    }
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories(rows)));

    TillWorld world;
    auto source = std::make_shared<POSLocaleDataSource>(*db);
    // Replaced before the page is built, so the page works on the database. The world's own
    // catalog member is not the bloc in use in this test.
    world.env->catalog = std::make_shared<PosCatalogBloc>(
        std::make_shared<WatchCatalogUseCase>(std::make_shared<PosCatalogRepositoryImpl>(source)));
    testing::Window w(1280);
    auto* shell = new PosShellPage(world.env, &w.window);
    auto* l = new QVBoxLayout(&w.window);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(shell);
    auto grid = [&] { return shell->catalogPane()->grid(); };
    // The lists come from another thread, so the test polls. Cards reflect the last layout, which
    // is why the grid is laid out again before each count.
    ASSERT_TRUE(waitUntil([&] {
        grid()->layoutCards();
        return grid()->visibleCards().size() == 4;
    }));

    // A tap on plus adds one piece to the order on the right.
    QTest::mouseClick(grid()->cardForItem(3)->stepper()->plusButton(), Qt::LeftButton);
    ASSERT_EQ(shell->orderPane()->tiles().size(), 1u);
    EXPECT_EQ(shell->orderPane()->tiles()[0]->itemId(), 3);

    // Typing searches the stored names on the worker.
    QTest::keyClicks(shell->catalogPane()->searchField()->editor(), "tea");
    // Two of the four names contain the text, Green Tea and Mint Tea, although it was typed in
    // lower case.
    ASSERT_TRUE(waitUntil([&] {
        grid()->layoutCards();
        return grid()->visibleCards().size() == 2;
    }));
    world.orders->add(orders_event::CreateNewOrder{}); // a new tab starts from the whole catalogue
    ASSERT_TRUE(waitUntil([&] {
        grid()->layoutCards();
        return grid()->visibleCards().size() == 4;
    }));
    EXPECT_TRUE(shell->searchController()->text().isEmpty());
    world.orders->add(orders_event::SelectTab{1}); // and the first tab finds its search again
    ASSERT_TRUE(waitUntil([&] {
        grid()->layoutCards();
        return grid()->visibleCards().size() == 2;
    }));
    EXPECT_EQ(shell->catalogPane()->searchField()->editor()->text(), QStringLiteral("tea"));
    // Closed inside the test, while the fixture's database that its source was built on is still
    // there.
    world.env->catalog->close();
}

} // namespace
} // namespace tavrin::pos::till
