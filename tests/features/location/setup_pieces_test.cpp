/*
 * Checks the building blocks of the setup wizard one at a time: navigation bar, choice grid, type
 * cards, rail and device step. Most are built directly under PiecesWindow's host with hand-written
 * values, so no walk through the page is needed. The rail test also runs a whole SetupPage,
 * because the mark has to follow the page's real steps.
 */
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/location/view/pages/device_setup/setup_page.h"
#include "features/location/view/widgets/setup_pieces.h"
#include "features/location/view/widgets/setup_steps.h"
#include "setup_fixture.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::location;
using namespace tavrin::location::testing;
using tavrin::testing::settle;

namespace {

// An empty stored session is enough, since the pieces get their values through their constructors.
// world stands first because win is initialised from its session.
struct PiecesWindow {
    BindingWorld world{std::nullopt};
    ThemedWindow win;
    explicit PiecesWindow(int width = 1280) : win(world.session, width) {}
};

} // namespace

// The values are, in order, step, busy, can advance, summary and compact. Back is missing only on
// the compact first step. Busy disables both buttons and shows the spinner even when advancing is
// allowed, as in {3, true, true, false, false}.
TEST(SetupNavBar, ButtonsFollowStepBusyAndSummary)
{
    PiecesWindow w;
    struct Case {
        const char* name;
        SetupNavBar::Values v;
        bool backShown, backEnabled, nextEnabled, spinner;
        const char* nextLabel;
    };
    const Case cases[] = {
        {"compact first step: the primary alone", {0, false, true, false, true}, false, false, true, false, "Next Step"},
        {"wide first step keeps back", {0, false, true, false, false}, true, true, true, false, "Next Step"},
        {"cannot advance", {2, false, false, false, true}, true, true, false, false, "Next Step"},
        {"busy on the device step", {3, true, true, false, false}, true, false, false, true, "Next Step"},
        {"busy on the summary", {3, true, true, true, true}, true, false, false, true, "Submit"},
        {"summary submits whatever the name", {3, false, true, true, false}, true, true, true, false, "Submit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int backs = 0, nexts = 0;
        auto* bar = new SetupNavBar(c.v, [&] { ++backs; }, [&] { ++nexts; }, w.win.host());
        w.win.put(bar);
        settle();
        EXPECT_EQ(bar->backButton() != nullptr, c.backShown);
        if (bar->backButton()) {
            EXPECT_EQ(bar->backButton()->isEnabled(), c.backEnabled);
        }
        EXPECT_EQ(bar->nextButton()->isEnabled(), c.nextEnabled);
        EXPECT_EQ(bar->nextButton()->isBusy(), c.spinner);
        bar->nextButton()->click();
        // A click on a disabled button must not reach the callback, so the count stays 0 in the
        // busy and blocked cases.
        EXPECT_EQ(nexts, c.nextEnabled ? 1 : 0);
        if (c.v.compact && !bar->backButton()) {
            // One pixel is allowed for rounding in the layout.
            EXPECT_GE(bar->nextButton()->width(), bar->width() - 1); // full width
        }
        // Removes the bar from the window's layout, so the next case is laid out without a
        // leftover sibling taking space.
        delete bar;
    }
}

// The footer shows while loading more, or when more rows exist and there is an action to fetch
// them. More rows without an action give none, and neither does an action with nothing left to
// load.
TEST(SetupChoiceGrid, AFooterOnlyWithALoadMoreActionOrWhileLoadingMore)
{
    PiecesWindow w;
    // Builds new cards at each call, so no widget is shared between the grids of different cases.
    auto cards = [&] {
        QList<QWidget*> out;
        for (int i = 0; i < 3; ++i)
            out << new SetupChoiceCard({QStringLiteral("Card %1").arg(i), {}, SetupGlyph::mapPin, {}, {}, false}, false, [] {}, false);
        return out;
    };
    struct Case {
        bool loadingMore, hasMore, action, footer;
    };
    for (const Case& c : {Case{false, true, false, false}, Case{false, true, true, true}, Case{true, true, false, true},
                          Case{false, false, true, false}}) {
        SetupChoiceGrid::Options o;
        o.loadingMore = c.loadingMore;
        o.hasMore = c.hasMore;
        if (c.action)
            o.onLoadMore = [] {};
        SetupChoiceGrid grid(cards(), o, w.win.host());
        EXPECT_EQ(grid.hasFooter(), c.footer) << c.loadingMore << c.hasMore << c.action;
        if (c.loadingMore) {
            EXPECT_EQ(grid.footer()->objectName(), QStringLiteral("setupSectionLoading"));
        }
    }
    // A tenant card without a logo shows its monogram.
    SetupChoiceCard tenantCard({QStringLiteral("Acme Retail"), {}, std::nullopt, QStringLiteral("AR"), std::nullopt, false}, true,
                               [] {}, false, w.win.host());
    EXPECT_TRUE(tenantCard.showsMonogram());
}

// The choice has three states: nullopt marks neither card, false marks the shared one and true
// stands for personal.
TEST(UserTypePickStep, NothingIsSelectedUntilACardIsTapped)
{
    PiecesWindow w;
    std::optional<bool> picked;
    UserTypePickStep none(std::nullopt, [&](bool v) { picked = v; }, false, w.win.host());
    EXPECT_FALSE(none.personalCard()->isSelected());
    EXPECT_FALSE(none.sharedCard()->isSelected());
    none.sharedCard()->tap();
    // An empty optional does not equal false, so this also fails if the tap never reached the
    // callback.
    EXPECT_EQ(picked, false);
    UserTypePickStep shared(false, [](bool) {}, false, w.win.host());
    EXPECT_TRUE(shared.sharedCard()->isSelected());
    EXPECT_FALSE(shared.personalCard()->isSelected());
}

TEST(SetupRail, FourStepsWhateverTheSetupType)
{
    // The first-run wizard walked with each setup type: the rail marks the same four steps.
    for (const bool personal : {true, false}) {
        SCOPED_TRACE(personal ? "personal" : "shared");
        AppSessionSnapshot unclaimed = session::testing::snapshot(DeviceMode::unClaimed);
        // Two tenants keep the page from choosing by itself, so the walk starts with an explicit
        // pick in both rounds.
        unclaimed.tenants = {session::testing::tenant("acme"), session::testing::tenant("beta")};
        BindingWorld world(unclaimed);
        world.rest->answer(net::ApiRoute::location_list, locationsAnswer({locationJson(8, "Main", "الرئيسي", "M1")}));
        world.rest->answer(net::ApiRoute::location_devices, devicesAnswer({}));
        ThemedWindow win(world.session, 1280);
        auto* page = new SetupPage(world.bloc, std::nullopt, win.host(), SetupPage::Exits{[] {}, [] {}});
        win.put(page);
        settle();
        // The page can hold more than one rail, so the visible one is read. With none visible the
        // result is -1, which matches no expected step and fails the comparison.
        auto railShows = [&]() -> int {
            for (auto* rail : page->findChildren<SetupRail*>())
                if (rail->isVisibleTo(page))
                    return rail->current();
            return -1;
        };
        // One reading is taken before the walk and one after each of the three moves, giving 0, 1,
        // 2, 3 for either setup type.
        QList<int> marked{railShows()};
        page->pickTenant(QStringLiteral("acme"));
        settle();
        page->next();
        settle();
        marked << railShows();
        world.bloc->add(LocationBindingEvent::UserTypeSelected{personal});
        settle();
        page->next();
        settle();
        marked << railShows();
        page->pickLocation(QStringLiteral("8"));
        settle();
        page->next();
        settle();
        marked << railShows();
        EXPECT_EQ(marked, (QList<int>{0, 1, 2, 3}));
        EXPECT_EQ(page->step(), 3) << "the naming step is the last";
    }
    // A rail asked for a step outside the four marks the nearest one.
    PiecesWindow w;
    // The rail clamps to its four steps: -1 is shown as 0 and 9 as 3.
    for (const auto& [asked, shown] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {3, 3}, {9, 3}}) {
        SetupRail rail(asked, Qt::Horizontal, w.win.host());
        EXPECT_EQ(rail.current(), shown) << asked;
    }
    // The second argument selects Arabic.
    EXPECT_EQ(setupStepInfo(SetupStepId::device, true).title, QStringLiteral("تسمية هذا الجهاز"));
    EXPECT_EQ(setupStepInfo(SetupStepId::userType, false).title, QStringLiteral("Choose Setup Type"));
}

// Two devices are loaded but the section's total is 37, and the label must show 37: the count is
// for the whole location, not for the rows fetched so far.
TEST(DeviceRegisterStep, TheCountShowsTheBackendsTotal)
{
    PiecesWindow w;
    // Declared before the step, which keeps a pointer to it, so it is destroyed after the step.
    ui::TextController name;
    DeviceRegisterStep step(QStringLiteral("Main"), &name, {}, false, nullptr, w.win.host());
    SetupSection<SetupDevice> section;
    section.items = {{"1", "Till 1"}, {"2", "Till 2"}};
    section.total = 37;
    step.setValues(section, std::nullopt);
    auto* count = step.registered()->findChild<QLabel*>(QStringLiteral("deviceCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("37"));
    // Without a load-more action (the rebind wizard) no link shows, however many remain.
    EXPECT_EQ(step.registered()->findChild<QWidget*>(QStringLiteral("setupLoadMore")), nullptr);
}
