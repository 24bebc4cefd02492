// The command palette on the running app: Ctrl+K on a store device jumps to an order the backend
// finds, with the search applied on the orders page, and names a number it does not find; a check
// the backend leaves unanswered gives up after 12 s; on a personal device the "Create Ticket" quick
// action opens the ticket sheet, and where the account may deliver orders "Scan Order" opens the
// delivery scan; a grant that comes or goes while the palette is open changes its quick actions there.
#include "app/composition/network_composition.h"
#include "core/app_session/view/app_session_scope.h"
#include "core/networking/api_routes.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/flash_titles.h"
#include "features/landing/view/landing_screen.h"
#include "features/orders/view/page/orders_page.h"
#include "features/orders/view/state/orders_bloc.h"
#include "features/palette/view/global_search_modal.h"
#include "support/fake_backend/orders_routes.h"
#include "support/fake_time.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"
#include "dev_routes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;

namespace {

QStringList rowTitles(const palette::GlobalSearchDialog* d)
{
    QStringList out;
    for (QWidget* r : d->rows())
        out << r->accessibleName();
    return out;
}

class PaletteEndToEnd : public ::testing::Test {
protected:
    OrdersBackendState backendOrders;
    bool ordersServed = false;
    SignInToLandingApp app;

    void SetUp() override
    {
        furnish(*app.state);
        net::ApiRoutes::install(composition::configuredApiRoutes());
        backendOrders.store = {1, QStringLiteral("Demo Store"), QStringLiteral("متجر العرض"), QStringLiteral("DEMO-1")};
    }
    void TearDown() override { app.time->skip(tavrin::testing::kFlashGoneMs); }

    QWidget* window() const { return app.window()->window(); }

    // An order of the backend's; its number.
    qint64 addOrder()
    {
        if (!ordersServed) {
            installOrdersRoutes(app.backend, backendOrders);
            ordersServed = true;
        }
        OrdersBackendState::Order order;
        order.customerName = QStringLiteral("Sara Ali");
        order.items = {OrdersBackendState::Item{0, QStringLiteral("Dates Box"), QStringLiteral("علبة تمر"), 1, QStringLiteral("10.00"), QStringLiteral("SKU-1")}};
        return backendOrders.addOrder(order).id;
    }

    // The app started, signed in and set up as the store's front desk.
    void signInAtTheStore()
    {
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Front Desk"));
    }

    // Ctrl+K as the window hears it, from the focused widget.
    palette::GlobalSearchDialog* pressCtrlK()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != window())
            focus = app.page();
        QTest::keyClick(focus, Qt::Key_K, Qt::ControlModifier);
        palette::GlobalSearchDialog* d = nullptr;
        waitUntil([&] {
            d = palette::GlobalSearchModal::openIn(window());
            return d != nullptr;
        }, 5000);
        app.time->skip(400);
        settleAfterInput();
        return d;
    }

    // The app started, signed in and set up for personal use.
    void signInForPersonalUse()
    {
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        setUpForPersonalUse(app);
    }

    void enter(QWidget* field)
    {
        QTest::keyClick(field, Qt::Key_Return);
        settleAfterInput();
    }
};

TEST_F(PaletteEndToEnd, OnAStoreDeviceCtrlKJumpsToAFoundOrderAndNamesAnUnknownNumber)
{
    const qint64 id = addOrder();
    signInAtTheStore();
    if (HasFatalFailure())
        return;

    palette::GlobalSearchDialog* d = pressCtrlK();
    ASSERT_TRUE(d);
    EXPECT_EQ(rowTitles(d), QStringList{"Go to order"});
    enter(d->filterField());
    ASSERT_TRUE(d->inputField());

    // A number the backend does not know: the toast, the field keeps its text and the focus.
    QTest::keyClicks(d->inputField(), QStringLiteral("987654"));
    enter(d->inputField());
    ASSERT_TRUE(waitUntil([&] { return tavrin::testing::toastTextsOn(window()).contains(QStringLiteral("No results for \"987654\"")); }, 10000))
        << tavrin::testing::toastTextsOn(window()).join(" | ").toStdString();
    EXPECT_EQ(window()->focusWidget(), d->inputField());
    EXPECT_EQ(d->inputField()->text(), QStringLiteral("987654"));
    EXPECT_EQ(palette::GlobalSearchModal::openIn(window()), d);

    // A known one: the dialog closes on the orders page, whose search is applied.
    d->inputField()->selectAll();
    QTest::keyClick(d->inputField(), Qt::Key_Backspace);
    QTest::keyClicks(d->inputField(), QString::number(id));
    enter(d->inputField());
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::orders); }, 10000));
    app.time->skip(600);
    settleAfterInput();
    EXPECT_FALSE(palette::GlobalSearchModal::openIn(window()));
    auto* page = qobject_cast<orders::OrdersPage*>(app.page());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->bloc());
    auto bloc = page->bloc();
    EXPECT_TRUE(waitUntil([&] { return bloc->state().scope().search == QString::number(id); }, 10000))
        << bloc->state().scope().search.toStdString();
    // The page shows the order the check already fetched.
    EXPECT_TRUE(waitUntil([&] { return !bloc->state().scope().currentList().itemsOrEmpty().isEmpty(); }, 10000));
}

// The check gives up after 12 s of the app's time while the backend still holds its answer; the
// answer that comes later (it finds the order) changes nothing.
TEST_F(PaletteEndToEnd, ACheckTheBackendDoesNotAnswerGivesUpAfterTwelveSecondsAndItsLateAnswerIsIgnored)
{
    constexpr int kLateMs = 2000; // real time: the backend's timer, not the app's
    const QString number = QString::number(addOrder());
    backendOrders.lateSearchMs.insert(number, kLateMs);
    app.time = std::make_shared<RunningFakeTime>();
    signInAtTheStore();
    if (HasFatalFailure())
        return;

    palette::GlobalSearchDialog* d = pressCtrlK();
    ASSERT_TRUE(d);
    enter(d->filterField());
    ASSERT_TRUE(d->inputField());
    QTest::keyClicks(d->inputField(), number);
    QElapsedTimer asked;
    QObject::connect(&app.backend, &FakeBackend::requestReceived, &app.backend, [&](const RecordedRequest& r) {
        if (!asked.isValid() && QString::fromUtf8(r.rawQuery).contains(number))
            asked.start();
    });
    // From here the app's clock moves only as the test skips.
    app.time->hold();
    enter(d->inputField());
    ASSERT_TRUE(waitUntil([&] { return asked.isValid(); }, 10000)) << "the check reached the backend";
    const QString gaveUp = QStringLiteral("Something went wrong!");
    app.time->skip(11'800);
    settleAfterInput();
    app.time->skip(100); // a toast would be in by now
    EXPECT_FALSE(tavrin::testing::toastTextsOn(window()).contains(gaveUp)) << "still checking before 12 s";
    app.time->skip(200);
    ASSERT_TRUE(waitUntil([&] { return tavrin::testing::toastTextsOn(window()).contains(gaveUp); }, 5000))
        << tavrin::testing::toastTextsOn(window()).join(" | ").toStdString();
    ASSERT_LT(asked.elapsed(), kLateMs) << "the answer had not come yet when the check gave up";
    EXPECT_EQ(window()->focusWidget(), d->inputField());
    EXPECT_EQ(d->inputField()->text(), number);

    // The answer arrives and is let go: no jump, the dialog stays as it was.
    waitUntil([&] { return asked.elapsed() > kLateMs + 1500 || app.at(AppRoute::orders); }, kLateMs + 5000);
    settleAfterInput();
    EXPECT_FALSE(app.at(AppRoute::orders));
    EXPECT_EQ(palette::GlobalSearchModal::openIn(window()), d);
    EXPECT_EQ(d->inputField()->text(), number);
    app.time->release();
}

TEST_F(PaletteEndToEnd, OnAPersonalDeviceCreateTicketOpensTheTicketSheet)
{
    // A user who may raise tickets, under the tickets solution.
    QJsonObject permissions = app.state->permissions;
    QJsonArray granted = permissions.value("permissions").toArray();
    granted.append(QStringLiteral("create tickets"));
    permissions.insert("permissions", granted);
    QJsonArray solutions = permissions.value("solutions").toArray();
    solutions.append(QJsonObject{{"id", 48}, {"name", QJsonObject{{"en", "Tickets"}, {"ar", "التذاكر"}}}});
    permissions.insert("solutions", solutions);
    app.state->permissions = permissions;
    QJsonArray tenants = app.state->accounts[0].tenants;
    QJsonObject tenant = tenants.at(0).toObject();
    tenant.insert("permissions", granted);
    tenants.replace(0, tenant);
    app.state->accounts[0].tenants = tenants;
    signInForPersonalUse();
    if (HasFatalFailure())
        return;
    // The permissions answer has reached the session.
    ASSERT_TRUE(waitUntil([&] {
        const auto snapshot = session::AppSessionScope::snapshotOf(app.page());
        return snapshot && session::AppSessionSnapshotExt(*snapshot).canQuickCreateTicket();
    }, 10000));

    palette::GlobalSearchDialog* d = pressCtrlK();
    ASSERT_TRUE(d);
    const QStringList titles = rowTitles(d);
    ASSERT_TRUE(titles.contains(QStringLiteral("Create Ticket"))) << titles.join(", ").toStdString();
    EXPECT_EQ(titles.value(0), QStringLiteral("Go to task"));
    QTest::keyClicks(d->filterField(), QStringLiteral("ticket"));
    settleAfterInput();
    ASSERT_EQ(rowTitles(d), QStringList{"Create Ticket"});
    enter(d->filterField());
    ASSERT_TRUE(waitUntil([&] { return shownNamed(window(), "ticketSheet") != nullptr; }, 10000));
    app.time->skip(600);
    settleAfterInput();
    EXPECT_FALSE(palette::GlobalSearchModal::openIn(window()));
}

TEST_F(PaletteEndToEnd, AGrantThatComesOrGoesWhileThePaletteIsOpenChangesItsQuickActionsThere)
{
    // Under the tickets solution, but not yet allowed to raise tickets.
    QJsonArray solutions = app.state->permissions.value("solutions").toArray();
    solutions.append(QJsonObject{{"id", 48}, {"name", QJsonObject{{"en", "Tickets"}, {"ar", "التذاكر"}}}});
    app.state->permissions.insert("solutions", solutions);
    const QJsonArray without = app.state->permissions.value("permissions").toArray();
    QJsonArray with = without;
    with.append(QStringLiteral("create tickets"));
    const auto grant = [&](const QJsonArray& granted) {
        app.state->permissions.insert("permissions", granted);
        QJsonArray tenants = app.state->accounts[0].tenants;
        QJsonObject tenant = tenants.at(0).toObject();
        tenant.insert("permissions", granted);
        tenants.replace(0, tenant);
        app.state->accounts[0].tenants = tenants;
    };
    const auto mayCreateTickets = [&] {
        const auto snapshot = session::AppSessionScope::snapshotOf(app.page());
        return snapshot && session::AppSessionSnapshotExt(*snapshot).canQuickCreateTicket();
    };
    signInForPersonalUse();
    if (HasFatalFailure())
        return;
    auto session = app.sl.get<session::AppSessionBloc>();
    ASSERT_TRUE(waitUntil([&] { return !session->state().permissionsSyncing(); }, 10000));
    ASSERT_FALSE(mayCreateTickets());

    palette::GlobalSearchDialog* d = pressCtrlK();
    ASSERT_TRUE(d);
    EXPECT_EQ(rowTitles(d), QStringList{"Go to task"});
    QTest::keyClicks(d->filterField(), QStringLiteral("ticket"));
    settleAfterInput();
    EXPECT_TRUE(rowTitles(d).isEmpty());

    // The grant arrives with the palette open: the action joins the list under the filter as typed.
    grant(with);
    session->add(session::AppSessionEvent::RefreshPermissions{});
    ASSERT_TRUE(waitUntil(mayCreateTickets, 10000));
    EXPECT_TRUE(waitUntil([&] { return rowTitles(d) == QStringList{"Create Ticket"}; }, 5000)) << rowTitles(d).join(", ").toStdString();
    EXPECT_EQ(d->filterField()->text(), QStringLiteral("ticket"));
    EXPECT_EQ(palette::GlobalSearchModal::openIn(window()), d) << "the same palette, not opened again";

    // And it goes again once the grant is taken away.
    grant(without);
    session->add(session::AppSessionEvent::RefreshPermissions{});
    ASSERT_TRUE(waitUntil([&] { return !mayCreateTickets(); }, 10000));
    EXPECT_TRUE(waitUntil([&] { return rowTitles(d).isEmpty(); }, 5000)) << rowTitles(d).join(", ").toStdString();
}

// The demo account as the local backend serves it (two tenants, its grants): the landing shows
// "Order Delivery", and the palette offers the scan beside it, also once the app starts again
// over the stored session; choosing it opens the delivery scan.
TEST_F(PaletteEndToEnd, OnAPersonalDeviceThatMayDeliverScanOrderOpensTheDeliveryScan)
{
    // Lives past the app: the demo's routes hold it.
    static FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    const DevState demo = installDevRoutes(app.backend, pusher);
    demo.session->tenantHostSuffix = app.state->tenantHostSuffix;
    app.state = demo.session;
    app.sessionRoutesInstalled = true;
    signInForPersonalUse();
    if (HasFatalFailure())
        return;

    for (bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "started again" : "signed in");
        if (restarted) {
            app.restart(QLocale(QLocale::English));
            ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000));
        }
        auto* landing = qobject_cast<landing::LandingScreen*>(app.page());
        ASSERT_TRUE(landing);
        ASSERT_TRUE(waitUntil([&] { return landing->visibleModuleTitles().contains(QStringLiteral("Order Delivery")); }, 10000))
            << landing->visibleModuleTitles().join(", ").toStdString();

        palette::GlobalSearchDialog* d = pressCtrlK();
        ASSERT_TRUE(d);
        const QStringList titles = rowTitles(d);
        EXPECT_EQ(titles, (QStringList{"Go to task", "Scan Order", "Create Ticket"}));
        QTest::keyClicks(d->filterField(), QStringLiteral("scan"));
        settleAfterInput();
        ASSERT_EQ(rowTitles(d), QStringList{"Scan Order"});
        enter(d->filterField());
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::ordersDeliveryScan); }, 10000));
        app.time->skip(600);
        settleAfterInput();
        EXPECT_FALSE(palette::GlobalSearchModal::openIn(window()));
    }
}

} // namespace
