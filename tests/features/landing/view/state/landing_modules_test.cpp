// Which modules a session sees and the landing's other rules read from the snapshot.
#include "features/landing/view/state/landing_modules.h"
#include "support/dev_log_capture.h"
#include "support/session/session_fixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::landing;
using namespace tavrin::session::testing;
using tavrin::session::FunctionTypeFeatures;

namespace {

// Turns modules into titles in list order, so comparing the result checks the order as well as the
// selection.
QStringList titlesOf(const QList<LandingModule>& modules, const QString& lang = QStringLiteral("en"))
{
    QStringList out;
    for (const auto& m : modules)
        out << m.title.resolve(lang);
    return out;
}

// Together with the three feature flags in everything(), these lists open each module the mode
// tables below expect, which leaves the device mode as the only thing that hides one.
const std::vector<qint64> kAllSolutions{1, 8, 36, 48, 65, 208};
const QStringList kAllPermissions{"change device location", "view location stock", "view tasks", "deliver orders", "scan codes",
                                  "create tickets"};

// The device location is set for each mode, even personal and unClaimed, so a missing location
// never explains a hidden module. Passing a function type replaces the fully enabled staff one.
AppSessionSnapshot everything(DeviceMode mode, std::optional<session::FunctionTypeOption> function = std::nullopt)
{
    FunctionTypeFeatures all;
    all.allowOrderDelivery = true;
    all.posEnabled = true;
    all.allowFulfillingOrder = true;
    return snapshot(mode, tenant(QStringLiteral("t"), kAllPermissions, kAllSolutions, function.value_or(functionType("staff", all))),
                    location(1));
}

} // namespace

TEST(LandingModules, EachModeShowsOnlyItsModulesInTableOrder)
{
    FunctionTypeFeatures orders;
    orders.allowFulfillingOrder = true;
    orders.posEnabled = true;
    FunctionTypeFeatures driver;
    driver.allowOrderDelivery = true;
    struct Case {
        const char* what;
        std::optional<AppSessionSnapshot> snapshot;
        QStringList visible;
    };
    // Cases with every grant show that the mode filters first: a store still gets three modules
    // and an unclaimed device none. Narrow cases show what a single grant opens; the "deliver
    // orders" permission alone brings both Order Delivery and Wallet, without a function type. In
    // the last case "view tasks" is granted but the solution list is empty, so only Attendance is
    // left.
    const std::vector<Case> cases{
        {"no session", std::nullopt, {}},
        {"store with orders and point of sale",
         snapshot(DeviceMode::store, tenant(QStringLiteral("s"), {}, {1, 65}, functionType("cashier", orders)), location(1)),
         {"Orders", "Attendance", "Point of Sale"}},
        {"store with every grant", everything(DeviceMode::store), {"Orders", "Attendance", "Point of Sale"}},
        {"personal driver with delivery access",
         snapshot(DeviceMode::personal, tenant(QStringLiteral("d"), {}, {}, functionType("driver", driver))),
         {"Order Delivery", "Wallet", "Attendance"}},
        {"personal with every grant", everything(DeviceMode::personal),
         {"Order Delivery", "Wallet", "Attendance", "Inventory", "Code Scanner", "Tasks"}},
        {"location personal with every grant", everything(DeviceMode::locationPersonal),
         {"Order Delivery", "Wallet", "Attendance", "Inventory", "Code Scanner", "Tasks"}},
        {"an unclaimed device", everything(DeviceMode::unClaimed), {}},
        {"delivery by permission without a function type",
         snapshot(DeviceMode::personal, tenant(QStringLiteral("p"), {"deliver orders"})), {"Order Delivery", "Wallet", "Attendance"}},
        {"tasks need the solution and the permission",
         snapshot(DeviceMode::personal, tenant(QStringLiteral("p"), {"view tasks"}, {})), {"Attendance"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // visibleModules takes a pointer, with null for no session; the pointer refers into the
        // case list, which outlives the call.
        const AppSessionSnapshot* s = c.snapshot ? &*c.snapshot : nullptr;
        EXPECT_EQ(titlesOf(visibleModules(landingModules(), s)), c.visible);
    }
}

TEST(LandingModules, TapsFollowTheTablePointOfSaleOpensTheTillAndInventoryItsStock)
{
    const auto all = landingModules();
    // An unknown key records a failure and returns an empty tap, so the remaining keys are still
    // checked. The return type is spelled out there because both returns of the lambda must deduce
    // the same type.
    auto tapOf = [&](const QString& key) {
        for (const auto& m : all)
            if (m.key == key)
                return m.tap;
        ADD_FAILURE() << "no module " << key.toStdString();
        return std::optional<ModuleTap>();
    };
    EXPECT_EQ(tapOf("orderDelivery"), (ModuleTap{AppRoute::ordersDelivery, false, false}));
    EXPECT_EQ(tapOf("wallet"), (ModuleTap{AppRoute::ordersDeliveryWallet, true, false}));
    EXPECT_EQ(tapOf("orders"), (ModuleTap{AppRoute::orders, false, false}));
    EXPECT_EQ(tapOf("scanner"), (ModuleTap{AppRoute::employeeScanner, false, false}));
    EXPECT_EQ(tapOf("tasks"), (ModuleTap{AppRoute::tasksLanding, false, true}));
    EXPECT_EQ(tapOf("pos"), (ModuleTap{AppRoute::posLanding, false, false}));
    EXPECT_EQ(tapOf("inventory"), (ModuleTap{AppRoute::inventory, false, false}));
    EXPECT_EQ(tapOf("attendance"), (ModuleTap{AppRoute::attendance, false, false}));
    // Must be an ASSERT, because the next check dereferences the tap.
    ASSERT_TRUE(tapOf("tickets").has_value());
    EXPECT_TRUE(tapOf("tickets")->supportChat);
    // Attendance shows in every signed-in mode; tickets never show, whatever the session holds.
    for (auto mode : {DeviceMode::store, DeviceMode::personal, DeviceMode::locationPersonal}) {
        const auto s = everything(mode);
        const QStringList shown = titlesOf(visibleModules(all, &s));
        EXPECT_TRUE(shown.contains("Attendance"));
        EXPECT_FALSE(shown.contains("Open Tickets"));
    }
}

TEST(LandingModules, TheGateLogWritesOneLinePerChangeOfModeAccessOrLanguage)
{
    // Has to exist before the first record() call, or that line would not be counted.
    tavrin::testing::DevLogCapture log;
    ModuleGateLog gate;
    const auto all = landingModules();
    const auto store = everything(DeviceMode::store);
    // Works out the visible modules afresh for each key, so the visible and hidden lists always
    // belong to the same snapshot.
    auto keyFor = [&](const AppSessionSnapshot* s, const char* lang) {
        return moduleGateKey(s, all, visibleModules(all, s), QString::fromLatin1(lang));
    };
    // The key reads mode|[visible]|[hidden], with both lists in table order. Without a session the
    // mode is written as null and all nine modules are in the hidden list.
    EXPECT_EQ(keyFor(nullptr, "en"),
              "null|[]|[Order Delivery, Wallet, Orders, Attendance, Point of Sale, Inventory, Code Scanner, Tasks, Open Tickets]");
    EXPECT_EQ(keyFor(&store, "en"),
              "store|[Orders, Attendance, Point of Sale]|[Order Delivery, Wallet, Inventory, Code Scanner, Tasks, Open Tickets]");
    // The same key twice gives one line, because the gate compares with the last key it recorded.
    gate.record(keyFor(&store, "en"));
    gate.record(keyFor(&store, "en"));
    EXPECT_EQ(log.lines().size(), 1);
    // The session is unchanged here; only the titles inside the key are now Arabic, and that is
    // enough for a new line.
    gate.record(keyFor(&store, "ar"));
    EXPECT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(gate.lastGateKey()->contains(QStringLiteral("الطلبات")));
    // Keeps the language and changes the mode, which brings the total to three lines.
    const auto personal = everything(DeviceMode::personal);
    gate.record(keyFor(&personal, "ar"));
    EXPECT_EQ(log.lines().size(), 3);
}

TEST(LandingModules, GreetingFollowsTheHour)
{
    struct Case {
        int hour;
        const char* en;
        const char* ar;
    };
    // Hours 11 and 12 and hours 16 and 17 sit on either side of the two changes. Arabic changes
    // only at 12, since afternoon and evening share one greeting.
    for (const Case c : {Case{0, "Good Morning", "صباح الخير"}, Case{10, "Good Morning", "صباح الخير"},
                         Case{11, "Good Morning", "صباح الخير"}, Case{12, "Good Afternoon", "مساء الخير"},
                         Case{16, "Good Afternoon", "مساء الخير"}, Case{17, "Good Evening", "مساء الخير"},
                         Case{23, "Good Evening", "مساء الخير"}}) {
        SCOPED_TRACE(c.hour);
        EXPECT_EQ(greetingFor(c.hour).en, QString::fromUtf8(c.en));
        EXPECT_EQ(greetingFor(c.hour).ar, QString::fromUtf8(c.ar));
    }
}

TEST(LandingModules, TenantNameFallsBackToTheOtherLanguageThenToTheProduct)
{
    // Sets both names outright, so the fixture's own company names cannot hide a fallback.
    auto withNames = [](QString en, QString ar) {
        auto t = tenant(QStringLiteral("t"));
        t.companyNameEn = std::move(en);
        t.companyNameAr = std::move(ar);
        return snapshot(DeviceMode::store, t);
    };
    const auto both = withNames("Acme", "أكمي");
    const auto englishOnly = withNames("Acme", "");
    const auto none = withNames("", "");
    const auto noTenant = snapshot(DeviceMode::store);
    EXPECT_EQ(landingTenantName(&both, false), "Acme");
    EXPECT_EQ(landingTenantName(&both, true), "أكمي");
    // Arabic is asked for but empty, so the English name is used before the product name is
    // considered.
    EXPECT_EQ(landingTenantName(&englishOnly, true), "Acme");
    // Empty names, a missing tenant and a missing session all end at the same product name.
    EXPECT_EQ(landingTenantName(&none, true), "Tavrin");
    EXPECT_EQ(landingTenantName(&noTenant, false), "Tavrin");
    EXPECT_EQ(landingTenantName(nullptr, false), "Tavrin");
}

TEST(LandingModules, IdentityAndLayoutWithoutASession)
{
    EXPECT_EQ(landingIdentity(nullptr, true), (LandingIdentity{"Tavrin", "", true}));
    EXPECT_TRUE(usesPersonalLayout(nullptr));
    // No session and an unclaimed device are told apart: the first takes the personal layout, the
    // second does not.
    const auto store = everything(DeviceMode::store);
    const auto unclaimed = everything(DeviceMode::unClaimed);
    const auto personal = everything(DeviceMode::personal);
    EXPECT_FALSE(usesPersonalLayout(&store));
    EXPECT_FALSE(usesPersonalLayout(&unclaimed));
    EXPECT_TRUE(usesPersonalLayout(&personal));
    // "Main St" and "Sara" are not set in this test; they come from the session fixtures'
    // defaults, so changing those defaults breaks these checks.
    EXPECT_EQ(landingIdentity(&store, true).subtitle, "Main St");
    EXPECT_EQ(landingIdentity(&personal, true).title, "Sara");
    EXPECT_FALSE(landingIdentity(&personal, true).isLocation);
}

TEST(LandingModules, LoadingOnlyWhileSyncingASessionWithNothingToShow)
{
    // A tenant with solutions counts as something to show, so a sync in the background does not
    // replace the modules with a loading state. An empty solution list, no tenant and no session
    // count as nothing, but only while syncing.
    const auto withSolutions = everything(DeviceMode::store);
    const auto noSolutions = snapshot(DeviceMode::store, tenant(QStringLiteral("t")));
    const auto noTenant = snapshot(DeviceMode::store);
    EXPECT_TRUE(landingIsLoading(&noSolutions, true));
    EXPECT_TRUE(landingIsLoading(&noTenant, true));
    EXPECT_TRUE(landingIsLoading(nullptr, true));
    EXPECT_FALSE(landingIsLoading(&withSolutions, true));
    EXPECT_FALSE(landingIsLoading(&noSolutions, false));
}

TEST(LandingModules, UserCardLinesFromEmailPhoneAndName)
{
    struct Case {
        const char* what;
        std::optional<QString> email, phone;
        QString name;
        QString first;
        std::optional<QString> second;
    };
    const std::vector<Case> cases{
        {"email and phone", QStringLiteral(" s@x.io "), QStringLiteral("0500"), "Sara", "s@x.io", QStringLiteral("0500")},
        {"phone only", std::nullopt, QStringLiteral("0500"), "Sara", "Sara", QStringLiteral("0500")},
        {"email only", QStringLiteral("s@x.io"), std::nullopt, "Sara", "s@x.io", QStringLiteral("Sara")},
        {"neither", std::nullopt, std::nullopt, "Sara", "Sara", std::nullopt},
        {"nothing at all", QStringLiteral("  "), std::nullopt, "", "—", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = snapshot(DeviceMode::personal, tenant(QStringLiteral("t")));
        s.user.email = c.email;
        s.user.phoneNumber = c.phone;
        s.user.name = c.name;
        const auto d = userInfoCardData(&s, false);
        EXPECT_EQ(d.firstLine, c.first);
        EXPECT_EQ(d.secondLine, c.second);
    }
}

TEST(LandingModules, UserCardValuesAndBinding)
{
    auto t = tenant(QStringLiteral("t"));
    t.role = QStringLiteral(" Picker ");
    t.employeId = QStringLiteral(" E-9 ");
    t.location = location(4, QStringLiteral("North"), QString());
    // Neither department has its last field set, and the first in the list is the one shown.
    t.departments = {{1, QStringLiteral("Logistics"), false}, {2, QStringLiteral("Other"), false}};
    const auto bound = snapshot(DeviceMode::locationPersonal, t, location(4));
    // Asks for Arabic, which is what puts the location's name fallback to the test.
    const auto d = userInfoCardData(&bound, true);
    EXPECT_EQ(d.role, "Picker");
    EXPECT_EQ(d.employeeId, "E-9");
    EXPECT_EQ(d.location, "North"); // no Arabic name: the English one
    EXPECT_EQ(d.department, "Logistics");
    EXPECT_TRUE(d.bound);
    auto noRole = tenant(QStringLiteral("t"));
    // No role or employee id is assigned to this tenant, and the card gives empty strings for
    // them. The dash is used for the first line only when there is no contact or name.
    const auto personal = snapshot(DeviceMode::personal, noRole);
    EXPECT_FALSE(userInfoCardData(&personal, false).bound);
    EXPECT_EQ(userInfoCardData(&personal, false).role, "");
    EXPECT_EQ(userInfoCardData(&personal, false).employeeId, "");
}

TEST(LandingModules, BottomBarHoldsTwoItemsOrFourForADriver)
{
    auto keys = [](const QList<BottomNavItem>& items) {
        QStringList out;
        for (const auto& i : items)
            out << i.key;
        return out;
    };
    EXPECT_EQ(keys(personalBottomNavItems(false)), (QStringList{"home", "more"}));
    const auto driver = personalBottomNavItems(true);
    // The driver's two extra items go between home and more, so more moves from index 1 to index
    // 3.
    EXPECT_EQ(keys(driver), (QStringList{"home", "orders", "wallet", "more"}));
    EXPECT_TRUE(driver[0].selected);
    // The same tap as the wallet module has in the landing table, so both ways in open the wallet
    // alike.
    EXPECT_EQ(driver[2].tap, (ModuleTap{AppRoute::ordersDeliveryWallet, true, false}));
    // The more item carries no tap, so code handling a press has to check for one before using it.
    EXPECT_FALSE(driver[3].tap);
}

TEST(LandingModules, CollapsingHeaderFormulas)
{
    // Collapsed and expanded extents, which leave 270 to scroll. An offset of 81 gives progress 81
    // / 270 = 0.3. The card fades out over the first 0.6 of the progress, so its opacity there is
    // 1 - 0.3 / 0.6 = 0.5, and it reaches 0 at offset 162.
    const LandingCollapseMath compact{94, 364};
    EXPECT_DOUBLE_EQ(compact.currentExtentFor(0), 364);
    EXPECT_DOUBLE_EQ(compact.cardOpacityFor(0), 1);
    EXPECT_NEAR(compact.collapseProgress(81), 0.3, 1e-9);
    EXPECT_NEAR(compact.cardOpacityFor(81), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(compact.cardOpacityFor(162), 0);
    EXPECT_DOUBLE_EQ(compact.currentExtentFor(270), 94);
    // Scrolling past the range leaves the header at its collapsed extent instead of shrinking it
    // further.
    EXPECT_DOUBLE_EQ(compact.currentExtentFor(900), 94);
    const LandingCollapseMath wide{72, 260};
    EXPECT_DOUBLE_EQ(wide.currentExtentFor(188), 72);
    // The range is 260 - 72 = 188, so half of it, 94, leaves 260 - 94 = 166.
    EXPECT_DOUBLE_EQ(wide.currentExtentFor(94), 166);
    // Equal extents leave a range of zero. Progress is then defined as fully collapsed, which
    // avoids dividing by zero and keeps the card hidden.
    const LandingCollapseMath flat{100, 100};
    EXPECT_DOUBLE_EQ(flat.collapseProgress(0), 1);
    EXPECT_DOUBLE_EQ(flat.cardOpacityFor(0), 0);
}

TEST(LandingModules, PanesAndGridColumnsByWidth)
{
    // The two widths pin the threshold: 954 is the first whole width with both panes side by side.
    // An unbounded width counts as wide.
    EXPECT_FALSE(twoPanesSideBySide(953));
    EXPECT_TRUE(twoPanesSideBySide(954));
    EXPECT_TRUE(twoPanesSideBySide(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(moduleGridColumns(510), 3);
    EXPECT_EQ(moduleGridColumns(680), 4);
    // The count is held at both ends: a very wide grid stays at four columns and a very narrow one
    // still gets one, so a column width can always be computed from it.
    EXPECT_EQ(moduleGridColumns(5000), 4);
    EXPECT_EQ(moduleGridColumns(10), 1);
}

TEST(LandingModules, NextMidnightIsTheStartOfTomorrow)
{
    // The last day of a month, so the result has to roll over into April and not just add one to
    // the day number.
    const QDateTime late(QDate(2026, 3, 31), QTime(23, 59, 30));
    EXPECT_EQ(nextLocalMidnight(late), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    EXPECT_EQ(late.msecsTo(nextLocalMidnight(late)), 30000);
    // Exactly at midnight the answer is the following midnight, a full day away. Returning the
    // same instant would give a wait of zero.
    const QDateTime midnight(QDate(2026, 4, 1), QTime(0, 0));
    EXPECT_EQ(midnight.msecsTo(nextLocalMidnight(midnight)), 24LL * 3600 * 1000);
}
