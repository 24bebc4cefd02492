/*
 * Checks the access and display rules computed from a session snapshot: which features a tenant's
 * grants open, what the device mode changes, and which names the header shows. The tests are
 * mostly tables whose rows are turned into a snapshot by the shared fixtures and then asked
 * through AppSessionSnapshotExt. Grants come from three places: permission texts, solution numbers
 * and the switches of a function type. The remaining tests cover decoding of mode names and
 * function types, and the snapshot's text form.
 */
#include "core/app_session/domain/app_session_snapshot.h"
#include "support/session/session_fixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::session::testing;

namespace {

using Rule = bool (AppSessionSnapshotExt::*)() const;

// One rule with the grant that just satisfies it. Every listed ingredient must be necessary, since
// the test takes them away one at a time and expects a refusal; an ingredient the rule does not
// need would fail the row.
struct RuleCase {
    const char* name;
    // A pointer to a const member without arguments, so that one loop can call every rule in the
    // table.
    Rule rule;
    QStringList permissions; // granting set
    std::vector<qint64> solutions;
    // Empty means that the tenant has no function type at all, which differs from a function type
    // with its switches left at their defaults.
    std::optional<FunctionTypeFeatures> features; // with a function type "cashier"
};

// Lets a table row set one switch inline on otherwise default features. The lambdas in the table
// capture nothing, which is what allows them to convert to this plain function pointer.
FunctionTypeFeatures feat(void (*set)(FunctionTypeFeatures&))
{
    FunctionTypeFeatures f;
    set(f);
    return f;
}

// Each row: the smallest grant that makes the rule true. The test also checks that removing
// any one ingredient makes it false, and that no active tenant makes it false.
const std::vector<RuleCase>& ruleCases()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const std::vector<RuleCase> cases = {
        {"canChangeDeviceLocation", &AppSessionSnapshotExt::canChangeDeviceLocation, {"change device location"}, {}, {}},
        {"canDeliverOrders", &AppSessionSnapshotExt::canDeliverOrders, {"deliver orders"}, {}, {}},
        {"canViewTasks", &AppSessionSnapshotExt::canViewTasks, {"view tasks"}, {}, {}},
        {"canAccessTasks", &AppSessionSnapshotExt::canAccessTasks, {"view tasks"}, {208}, {}},
        {"canAccessScanner", &AppSessionSnapshotExt::canAccessScanner, {"scan codes"}, {}, {}},
        {"canViewInventory", &AppSessionSnapshotExt::canViewInventory, {"view location stock"}, {}, {}},
        {"canAccessInventoryTab(8)", &AppSessionSnapshotExt::canAccessInventoryTab, {"view location stock"}, {8}, {}},
        {"canAccessInventoryTab(36)", &AppSessionSnapshotExt::canAccessInventoryTab, {"view location stock"}, {36}, {}},
        {"canAddLocationStock", &AppSessionSnapshotExt::canAddLocationStock, {"add location stock"}, {}, {}},
        {"canCreateMovingStockOrder", &AppSessionSnapshotExt::canCreateMovingStockOrder, {"create moving stock order"}, {}, {}},
        {"canCreateTickets", &AppSessionSnapshotExt::canCreateTickets, {"create tickets"}, {}, {}},
        {"canQuickCreateTicket", &AppSessionSnapshotExt::canQuickCreateTicket, {"create tickets"}, {48}, {}},
        {"canAccessPos", &AppSessionSnapshotExt::canAccessPos, {}, {65}, feat([](auto& f) { f.posEnabled = true; })},
        {"allowFulfillingOrder", &AppSessionSnapshotExt::allowFulfillingOrder, {}, {}, feat([](auto& f) { f.allowFulfillingOrder = true; })},
        {"canAccessOrdersManagement", &AppSessionSnapshotExt::canAccessOrdersManagement, {}, {1}, feat([](auto& f) { f.allowFulfillingOrder = true; })},
        {"allowOrderDelivery", &AppSessionSnapshotExt::allowOrderDelivery, {}, {}, feat([](auto& f) { f.allowOrderDelivery = true; })},
    };
    return cases;
}

// Turns a row into a tenant. The function type is passed on only when the row has features, so
// rows that rest on permissions alone run without one.
TenantEntity grant(const RuleCase& c)
{
    std::optional<FunctionTypeOption> ft;
    if (c.features)
        ft = functionType(QStringLiteral("cashier"), *c.features);
    return tenant(QStringLiteral("acme"), c.permissions, c.solutions, ft);
}

} // namespace

TEST(AccessRules, EachRuleNeedsEveryIngredient)
{
    for (const auto& c : ruleCases()) {
        SCOPED_TRACE(c.name);
        const auto full = snapshot(DeviceMode::personal, grant(c));
        // The inner parentheses are required: a call binds tighter than `.*`, so the member
        // pointer must be bound to the object first.
        EXPECT_TRUE((AppSessionSnapshotExt(full).*c.rule)());

        // No tenant is given to the fixture here, so there is nothing a rule could find a grant
        // in.
        const auto none = snapshot(DeviceMode::store);
        EXPECT_FALSE((AppSessionSnapshotExt(none).*c.rule)()) << "no active tenant";

        // Rows without permissions skip this loop. For canAccessTasks it removes "view tasks" and
        // leaves solution 208, which alone must not open the tasks.
        for (qsizetype i = 0; i < c.permissions.size(); ++i) {
            // A copy for each round, so that exactly one ingredient is missing and the earlier
            // removals do not add up.
            RuleCase less = c;
            less.permissions.removeAt(i);
            EXPECT_FALSE((AppSessionSnapshotExt(snapshot(DeviceMode::personal, grant(less))).*c.rule)())
                << "without " << c.permissions[i].toStdString();
            // Keys match exactly: another letter case is no permission.
            less.permissions.append(c.permissions[i].toUpper());
            // The upper-case key stands in for the removed one, for example "VIEW TASKS" for "view
            // tasks", and the rule must still refuse.
            EXPECT_FALSE((AppSessionSnapshotExt(snapshot(DeviceMode::personal, grant(less))).*c.rule)());
        }
        for (std::size_t i = 0; i < c.solutions.size(); ++i) {
            RuleCase less = c;
            // The permissions stay in place here: canQuickCreateTicket keeps "create tickets",
            // loses 48 and must turn false.
            less.solutions.erase(less.solutions.begin() + static_cast<long>(i));
            EXPECT_FALSE((AppSessionSnapshotExt(snapshot(DeviceMode::personal, grant(less))).*c.rule)())
                << "without solution " << c.solutions[i];
        }
        if (c.features) {
            RuleCase less = c;
            // The function type itself stays, so a rule that only asked whether there is one would
            // fail here.
            less.features = FunctionTypeFeatures{}; // function type without that switch
            EXPECT_FALSE((AppSessionSnapshotExt(snapshot(DeviceMode::personal, grant(less))).*c.rule)());
        }
    }
}

TEST(AccessRules, OrderDeliveryFallsBackToThePermissionOnlyWithoutFunctionType)
{
    // `ft` left empty is a tenant without function type, where the permission decides. With a
    // function type the permission is not consulted in either direction: "cashier" with its
    // default switches is refused despite "deliver orders", and "driver" with the switch on is
    // allowed without it.
    struct Case {
        QStringList permissions;
        std::optional<FunctionTypeOption> ft;
        bool expected;
    };
    FunctionTypeFeatures allow;
    allow.allowOrderDelivery = true;
    const std::vector<Case> cases = {
        {{"deliver orders"}, std::nullopt, true},
        {{}, std::nullopt, false},
        {{"deliver orders"}, functionType(QStringLiteral("cashier")), false}, // the switch decides alone
        {{}, functionType(QStringLiteral("driver"), allow), true},
    };
    for (const auto& c : cases) {
        const auto s = snapshot(DeviceMode::store, tenant(QStringLiteral("t"), c.permissions, {}, c.ft));
        EXPECT_EQ(AppSessionSnapshotExt(s).canAccessOrderDelivery(), c.expected);
    }
}

TEST(AccessRules, DeviceModeRules)
{
    // The five results expected for one mode, with and without the permission to change the device
    // location. That permission matters to isAdminBySession and canSeeAdminEntry only in the two
    // personal modes; an unclaimed device is refused even with it, and a store shows the admin
    // entry either way.
    struct Case {
        DeviceMode mode;
        bool withChangeLocation;
        bool bound, personalBounded, adminBySession, seeAdminEntry;
    };
    const std::vector<Case> cases = {
        {DeviceMode::unClaimed, true, false, false, false, false},
        {DeviceMode::personal, true, false, false, true, true},
        {DeviceMode::personal, false, false, false, false, false},
        {DeviceMode::locationPersonal, true, true, true, true, true},
        {DeviceMode::locationPersonal, false, true, true, false, false},
        {DeviceMode::store, true, true, false, false, true},
        {DeviceMode::store, false, true, false, false, true},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, for example "store -perm", as the checks below are
        // the same lines for each row.
        SCOPED_TRACE(deviceModeName(c.mode).toStdString() + (c.withChangeLocation ? " +perm" : " -perm"));
        QStringList perms;
        if (c.withChangeLocation)
            perms << QStringLiteral("change device location");
        const auto s = snapshot(c.mode, tenant(QStringLiteral("t"), perms));
        const AppSessionSnapshotExt ext(s);
        EXPECT_EQ(ext.isDeviceBound(), c.bound);
        EXPECT_EQ(ext.isPersonalBounded(), c.personalBounded);
        EXPECT_EQ(ext.isAdminBySession(), c.adminBySession);
        EXPECT_EQ(ext.canSeeAdminEntry(), c.seeAdminEntry);
    }
    // The store's admin entry does not depend on a tenant at all.
    EXPECT_TRUE(AppSessionSnapshotExt(snapshot(DeviceMode::store)).canSeeAdminEntry());
}

TEST(AccessRules, AnyOfHelpersAndDriver)
{
    // This tenant holds one permission, one solution and a function type whose key starts with a
    // capital letter.
    const auto s = snapshot(DeviceMode::personal, tenant(QStringLiteral("t"), {"manage all tasks"}, {36},
                                                         functionType(QStringLiteral("Driver"))));
    const AppSessionSnapshotExt ext(s);
    // One match is enough: manageAllTasks is held although manageMyTeamTasks is not. The next
    // check names two permissions the tenant lacks and must fail.
    EXPECT_TRUE(ext.hasAnyPermission({KavPermission::manageMyTeamTasks, KavPermission::manageAllTasks}));
    EXPECT_FALSE(ext.hasAnyPermission({KavPermission::manageMyTeamTasks, KavPermission::viewTasks}));
    EXPECT_TRUE(ext.hasAnySolution({KavSolution::inventorySync, KavSolution::realTimeInventoryTracking}));
    EXPECT_FALSE(ext.isDriver()); // letter case counts
    const auto d = snapshot(DeviceMode::personal, tenant(QStringLiteral("t"), {}, {}, functionType(QStringLiteral("driver"))));
    EXPECT_TRUE(AppSessionSnapshotExt(d).isDriver());
}

TEST(AccessRules, DisplayNameAndRole)
{
    auto t = tenant(QStringLiteral("t"));
    t.role = QStringLiteral("Manager");
    // `bound` says whether the snapshot gets a location, and `roleSet` whether the tenant keeps
    // its role. An empty `name` means that no display name is available, not that it is an empty
    // text.
    struct Case {
        DeviceMode mode;
        bool roleSet;
        bool bound;
        std::optional<QString> name;
        QString role;
    };
    // In personal mode the name is the person's and the role is the tenant's, or an empty text
    // without one. The other modes show the location's name and the fixed role "Location", even
    // though the tenant's role is "Manager"; without a location they have no name.
    const std::vector<Case> cases = {
        {DeviceMode::personal, true, true, QStringLiteral("Sara"), QStringLiteral("Manager")},
        {DeviceMode::personal, false, false, QStringLiteral("Sara"), QString()},
        {DeviceMode::store, true, true, QStringLiteral("Main St"), QStringLiteral("Location")},
        {DeviceMode::store, true, false, std::nullopt, QStringLiteral("Location")},
        {DeviceMode::locationPersonal, true, true, QStringLiteral("Main St"), QStringLiteral("Location")},
        {DeviceMode::unClaimed, true, false, std::nullopt, QStringLiteral("Location")},
    };
    for (const auto& c : cases) {
        // Each row works on its own copy, so clearing the role for one row leaves it set for the
        // next.
        auto tt = t;
        if (!c.roleSet)
            tt.role.reset();
        const auto s = snapshot(c.mode, tt, c.bound ? std::optional(location(3)) : std::nullopt);
        EXPECT_EQ(AppSessionSnapshotExt(s).displayName(), c.name);
        EXPECT_EQ(AppSessionSnapshotExt(s).displayRole(), c.role);
    }
}

TEST(AccessRules, HeaderIdentityTable)
{
    auto t = tenant(QStringLiteral("t"));
    t.role = QStringLiteral("Cashier");
    t.companyNameEn = QStringLiteral("Acme");
    t.companyNameAr = QStringLiteral("أكمي");
    // A company with only an Arabic name, to check that the English header falls back to it
    // instead of staying blank.
    auto arOnly = t;
    arOnly.companyNameEn.clear();
    // The opposite gap: a location without an Arabic name, whose English name must appear in the
    // Arabic header.
    auto enOnlyLoc = location(9, QStringLiteral("Harbour"), QString());

    struct Case {
        DeviceMode mode;
        TenantEntity tenant;
        std::optional<LocationEntity> loc;
        bool english;
        HeaderIdentity expected;
    };
    // In personal mode the subtitle is the role and the title the person. A personal device at a
    // location puts the location's name in place of the role. The store and unclaimed rows show
    // the company as title and the location as subtitle, which stays empty when there is no
    // location.
    const std::vector<Case> cases = {
        {DeviceMode::personal, t, location(1), true, {false, QStringLiteral("Cashier"), QStringLiteral("Sara")}},
        {DeviceMode::locationPersonal, t, location(1), false, {true, QStringLiteral("الرئيسي"), QStringLiteral("Sara")}},
        {DeviceMode::locationPersonal, t, enOnlyLoc, false, {true, QStringLiteral("Harbour"), QStringLiteral("Sara")}},
        {DeviceMode::store, t, location(1), true, {true, QStringLiteral("Main St"), QStringLiteral("Acme")}},
        {DeviceMode::store, t, location(1), false, {true, QStringLiteral("الرئيسي"), QStringLiteral("أكمي")}},
        {DeviceMode::store, arOnly, std::nullopt, true, {true, QString(), QStringLiteral("أكمي")}},
        {DeviceMode::unClaimed, t, std::nullopt, true, {true, QString(), QStringLiteral("Acme")}},
    };
    for (const auto& c : cases) {
        const auto s = snapshot(c.mode, c.tenant, c.loc);
        // The language is an argument and not part of the snapshot, so the same snapshot can give
        // either header.
        const auto h = AppSessionSnapshotExt(s).headerIdentity(c.english);
        EXPECT_EQ(h.isLocation, c.expected.isLocation);
        EXPECT_EQ(h.subtitle, c.expected.subtitle);
        EXPECT_EQ(h.title, c.expected.title);
    }
}

TEST(AccessRules, DeviceModeNamesAreExact)
{
    EXPECT_EQ(deviceModeFromName(QStringLiteral("store")), DeviceMode::store);
    EXPECT_EQ(deviceModeFromName(QStringLiteral("locationPersonal")), DeviceMode::locationPersonal);
    // A name in another letter case gives no mode at all, not a nearest match or a default. A
    // missing name ends the same way.
    EXPECT_EQ(deviceModeFromName(QStringLiteral("Store")), std::nullopt);
    EXPECT_EQ(deviceModeFromName(std::nullopt), std::nullopt);
}

TEST(AccessRules, FunctionTypeWithoutFeaturesDecodesAndDeniesPos)
{
    // Only the key is present. Label and features may be absent and then take their empty and
    // default values, while the last check shows that an object without a key does not decode.
    const auto ft = FunctionTypeOption::fromJson(QJsonObject{{"key", "cashier"}});
    ASSERT_TRUE(ft);
    EXPECT_TRUE(ft->label.isEmpty());
    EXPECT_EQ(ft->features, FunctionTypeFeatures{});
    // Solution 65 is granted, so the refusal below can come only from the function type's switch
    // being off.
    const auto s = snapshot(DeviceMode::store, tenant(QStringLiteral("t"), {}, {65}, ft));
    EXPECT_FALSE(AppSessionSnapshotExt(s).canAccessPos());
    EXPECT_FALSE(FunctionTypeOption::fromJson(QJsonObject{{"label", QJsonObject{}}}));
}

TEST(AccessRules, SnapshotTextFormLeavesOutTheLocationToken)
{
    auto s = snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), location(3));
    // A distinctive value, so that finding it in the text can only mean that the token was written
    // out.
    s.locationToken = QStringLiteral("loc-secret-123");
    s.deviceName = QStringLiteral("Till 1");
    // The device name and the tenant are checked as well, so an empty text could not pass as one
    // that merely leaves out the token.
    const QString text = s.toString();
    EXPECT_FALSE(text.contains(QStringLiteral("loc-secret-123")));
    EXPECT_TRUE(text.contains(QStringLiteral("Till 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("acme")));
}
