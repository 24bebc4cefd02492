/*
 * Puts the driver drawer in a window on a fake clock, feeds it list states, clicks and types in
 * it, and checks what it shows and which callbacks it calls. DrawerWorld holds the window and
 * records the callbacks; tests pass new sections through setDrivers and let the layout settle
 * before they measure it. A separate test checks which orders offer the link for assigning a
 * driver.
 */
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "features/orders/view/drivers/assign_driver_drawer.h"
#include "support/fake_time.h"
#include "support/wait.h"
#include "../../support/order_builders.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;
using tavrin::testing::settle;

namespace {

DriverEntity driver(qint64 id, const QString& name, std::optional<QString> phone = std::nullopt)
{
    DriverEntity d;
    d.id = id;
    d.name = name;
    d.phoneNumber = std::move(phone);
    return d;
}

// Whether more can load is told by the next link alone: with more set there is a link, otherwise
// nullopt marks the last page. loadingMore is independent, so a page can be loading while a next
// link exists.
DriversSection loadedWith(QList<DriverEntity> drivers, bool more = false, bool loadingMore = false)
{
    DriversSection s;
    s.list = PagedAsync<DriverEntity>::loaded(
        std::move(drivers), std::make_shared<net::UrlMeta>(more ? std::optional<QString>("https://acme.example/next")
                                                                : std::nullopt),
        loadingMore);
    return s;
}

// Ids run from 1 to n and also appear in the name and phone, so no two drivers are alike.
QList<DriverEntity> many(int n)
{
    QList<DriverEntity> out;
    for (int i = 1; i <= n; ++i)
        out << driver(i, QStringLiteral("Driver %1").arg(i), QStringLiteral("05500000%1").arg(i));
    return out;
}

// The callbacks capture this, so an instance must stay where it was built. The window owns the
// drawer as its parent, and time is declared before it so that the clock outlives both.
struct DrawerWorld {
    tavrin::testing::FakeTime time;
    QWidget window;
    std::vector<QString> searches;
    std::vector<qint64> assigned;
    int loadMores = 0;
    int retries = 0;
    AssignDriverDrawer* drawer = nullptr;

    // The default section has nothing loaded yet, which the drawer shows as its skeleton.
    explicit DrawerWorld(int width, DriversSection initial = {})
    {
        window.resize(width, 720);
        AssignDriverDrawer::Callbacks cb;
        cb.onSearch = [this](const QString& s) { searches.push_back(s); };
        cb.onAssign = [this](const DriverEntity& d) { assigned.push_back(d.id); };
        cb.onLoadMore = [this] { ++loadMores; };
        cb.onRetry = [this] { ++retries; };
        drawer = new AssignDriverDrawer(cb, std::move(initial), width < 920, &time, &window);
        // The drawer is at most 480 wide, so windows of 639 and 640 give it the same width. The
        // column count must therefore follow the window and not the drawer.
        drawer->setGeometry(0, 0, std::min(width, 480), 600);
        window.show();
        settle();
    }
};

TEST(AssignDriverDrawer, TheGridHasTwoColumnsFrom640AndOneBelowWhileTheSkeletonKeepsTwo)
{
    // 640 and 639 stand on either side of the limit: two columns at ratio 2.2, then one column at
    // 4.0.
    for (const auto& [width, columns, ratio] : {std::tuple{640, 2, 2.2}, std::tuple{639, 1, 4.0}, std::tuple{1280, 2, 2.2}}) {
        DrawerWorld w(width);
        EXPECT_EQ(w.drawer->bodyState(), QStringLiteral("skeleton")) << width;
        EXPECT_EQ(w.drawer->skeletonColumns(), 2);
        w.drawer->setDrivers(loadedWith(many(3)));
        settle();
        ASSERT_EQ(w.drawer->bodyState(), QStringLiteral("grid"));
        EXPECT_EQ(w.drawer->grid()->columns(), columns) << width;
        EXPECT_DOUBLE_EQ(w.drawer->grid()->ratio(), ratio) << width;
        const QRect cell = w.drawer->grid()->cards().at(0)->geometry();
        // Cells have whole pixel sizes, so the measured shape can only come close to the exact
        // ratio checked above.
        EXPECT_NEAR(double(cell.width()) / cell.height(), ratio, 0.05) << width;
    }
}

TEST(AssignDriverDrawer, EmptyAndFailedListsAndTheRetry)
{
    DrawerWorld w(1280);
    // A loaded list without drivers is a state of its own and must not look like one that is still
    // loading.
    w.drawer->setDrivers(loadedWith({}));
    EXPECT_EQ(w.drawer->bodyState(), QStringLiteral("empty"));

    // Typed before the failure arrives, so the last check shows that changing the body leaves the
    // search bar and its text alone.
    QTest::keyClicks(w.drawer->searchBar()->editor(), QStringLiteral("zz"));
    DriversSection failed;
    failed.list = PagedAsync<DriverEntity>::error(Failure::serverError());
    w.drawer->setDrivers(failed);
    ASSERT_EQ(w.drawer->bodyState(), QStringLiteral("error"));
    w.drawer->retryButton()->click();
    EXPECT_EQ(w.retries, 1);
    EXPECT_EQ(w.drawer->searchBar()->editor()->text(), QStringLiteral("zz")) << "the typed text stays";
}

TEST(AssignDriverDrawer, SearchWaitsFourHundredMillisecondsAndClearingReportsAtOnce)
{
    DrawerWorld w(1280, loadedWith(many(2)));
    QTest::keyClicks(w.drawer->searchBar()->editor(), QStringLiteral("sa"));
    // The fake clock stands still during typing, so both letters share one wait: nothing after 399
    // ms, and one search for "sa", not "s", at 400.
    w.time.advance(399);
    EXPECT_TRUE(w.searches.empty());
    w.time.advance(1);
    EXPECT_EQ(w.searches, (std::vector<QString>{"sa"}));
    // The first key leaves "s", which would have to wait and is never reported because no time
    // passes. The second empties the field, and that is reported without a wait.
    QTest::keyClick(w.drawer->searchBar()->editor(), Qt::Key_Backspace);
    QTest::keyClick(w.drawer->searchBar()->editor(), Qt::Key_Backspace);
    EXPECT_EQ(w.searches, (std::vector<QString>{"sa", ""}));
}

TEST(AssignDriverDrawer, ScrollingNearTheEndAsksForMoreOnlyWhenMoreCanLoad)
{
    struct Case {
        const char* what;
        bool more;
        bool loadingMore;
        int asks;
    };
    for (const Case& c : {Case{"more to come", true, false, 1}, Case{"already loading more", true, true, 0},
                          Case{"last page", false, false, 0}}) {
        // Thirty drivers in two columns make fifteen rows, enough to scroll in a drawer 600 high.
        DrawerWorld w(1280, loadedWith(many(30), c.more, c.loadingMore));
        settle();
        QScrollBar* bar = w.drawer->scrollArea()->verticalScrollBar();
        // The list must overflow by more than the 240 px limit, or it would already be near its
        // end before any scrolling.
        ASSERT_GT(bar->maximum(), 240) << c.what;
        // This leaves 300 px to the end, outside the limit. The next step leaves 200, inside it,
        // and only then may a request come.
        bar->setValue(bar->maximum() - 300);
        EXPECT_EQ(w.loadMores, 0) << c.what << ": not yet within 240 px";
        bar->setValue(bar->maximum() - 200);
        EXPECT_EQ(w.loadMores, c.asks) << c.what;
        EXPECT_EQ(w.drawer->loadingMoreShown(), c.loadingMore) << c.what;
    }
}

TEST(AssignDriverDrawer, AChosenDriverStaysChosenAcrossASearchThatHidesHim)
{
    DrawerWorld w(1280, loadedWith({driver(7, "Huda", "0551112222"), driver(8, "Sami")}));
    EXPECT_FALSE(w.drawer->assignButton()->isEnabled());
    w.drawer->grid()->cards().at(0)->click();
    settle();
    w.drawer->grid()->cards().at(0)->click(); // tapping the chosen card keeps it
    settle();
    ASSERT_TRUE(w.drawer->selected());
    // The new list no longer holds driver 7. Only Sami is left, at the index where Huda was, so a
    // choice kept by position would now point to the wrong driver.
    w.drawer->setDrivers(loadedWith({driver(8, "Sami")}));
    settle();
    EXPECT_FALSE(w.drawer->grid()->cards().at(0)->isSelectedCard());
    EXPECT_TRUE(w.drawer->grid()->cards().at(0)->phoneText().isEmpty()) << "no phone, an empty chip";
    w.drawer->assignButton()->click();
    // The assignment still names driver 7, so the drawer keeps the chosen driver itself and does
    // not look for him in the visible list.
    EXPECT_EQ(w.assigned, (std::vector<qint64>{7}));

    DriversSection running = loadedWith({driver(8, "Sami")});
    // The running assignment arrives in the same section as the list, so one setDrivers call
    // updates both.
    running.assign = OperationFlow::loading(std::nullopt);
    w.drawer->setDrivers(running);
    EXPECT_TRUE(w.drawer->assignButton()->isBusy());
    w.drawer->assignButton()->click();
    EXPECT_EQ(w.assigned.size(), 1u) << "no second assignment while one runs";
}

TEST(AssignDriverAction, OnlySubOrdersInTheFiveDriverStatusesOfferTheEditLink)
{
    struct Case {
        OrderPtr order;
        bool offered;
    };
    // "sub processing" and an unknown status are refused, so the match is on the exact status and
    // new ones are not offered by default. The main order is in a listed status and is refused for
    // its kind.
    const std::vector<Case> cases{
        {subOrder(OrderSeed().withStatus("waiting for assignment")), true},
        {subOrder(OrderSeed().withStatus("pending")), true},
        {subOrder(OrderSeed().withStatus("processing")), true},
        {subOrder(OrderSeed().withStatus("ready for pickup")), true},
        {subOrder(OrderSeed().withStatus("assignment")), true},
        {subOrder(OrderSeed().withStatus("sub processing")), false},
        {subOrder(OrderSeed().withStatus("complete")), false},
        {subOrder(OrderSeed().withStatus("somewhere new")), false},
        {mainOrder(OrderSeed().withStatus("processing")), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssignDriverAction::isAvailableFor(*c.order), c.offered) << c.order->status.toStdString();
        AssignDriverAction link({}, c.order);
        EXPECT_EQ(link.link() != nullptr, c.offered) << c.order->status.toStdString();
    }
    // With a driver already on the sub-order the link stays, but its tooltip speaks of a change.
    AssignDriverAction withDriver({}, subOrder(OrderSeed().withStatus("processing"), [](SubOrderDetails& d) {
        d.driver = QJsonObject{{"name", "Sami"}};
    }));
    ASSERT_NE(withDriver.link(), nullptr);
    EXPECT_EQ(withDriver.link()->toolTip(), QStringLiteral("Change Driver"));
}

} // namespace

// A driver's whole phone number shows in its chip, beside the id, inside the card, at either
// grid shape and in either language.
TEST(AssignDriverDrawer, APhoneNumberShowsWholeBesideTheId)
{
    // Measured in the faces the app draws with.
    for (const char* face : {":/fonts/Poppins-Regular.ttf", ":/fonts/Poppins-Bold.ttf", ":/fonts/Almarai-Regular.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
    // The two widths give both grid shapes: 1280 has two narrower cards in a row, 600 has one wide
    // card.
    for (const int width : {1280, 600})
        for (const bool arabic : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + (arabic ? " ar" : " en"));
            DrawerWorld w(width);
            // Qt passes the direction on from the window to its children, so the drawer needs no
            // setting of its own.
            w.window.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            // A four-digit id and a one-digit id take different room beside the phone, so both a
            // tight and a loose fit are tried.
            w.drawer->setDrivers(loadedWith({driver(1032, QStringLiteral("Huda Al-Qahtani"), QStringLiteral("0559876543")),
                                             driver(7, QStringLiteral("Sami"), QStringLiteral("0501112233"))}));
            settle();
            ASSERT_EQ(w.drawer->grid()->cards().size(), 2);
            for (DriverCard* card : w.drawer->grid()->cards()) {
                const QFontMetricsF fm(ui::themeOf(card).font(ui::TextRole::labelMedium));
                const DriverCard::Chips c = card->chips();
                // The text is measured in the label font of the card's own theme. If it were wider
                // than its space in the chip, the number could not show whole.
                EXPECT_LE(fm.horizontalAdvance(card->phoneText()), c.phoneText.width()) << card->phoneText().toStdString();
                EXPECT_FALSE(c.phone.intersects(c.id));
                EXPECT_TRUE(QRectF(card->rect()).contains(c.phone));
                EXPECT_TRUE(c.phone.contains(c.phoneText));
                // The id stands on the side where reading begins, so the phone is to its right in
                // English and to its left in Arabic.
                if (arabic)
                    EXPECT_LT(c.phone.right(), c.id.left());
                else
                    EXPECT_GT(c.phone.left(), c.id.right());
            }
        }
}
