/*
 * Holds the landing pages' decisions as functions of their arguments: which modules a session
 * sees, which names and card lines are shown, and how the header and panes are measured. Most of
 * them take a session snapshot that may be null and answer with a fallback then. landingModules
 * supplies the full list, visibleModules filters it, and moduleGateKey condenses the outcome into
 * a text that ModuleGateLog writes when it changes.
 */
#include "features/landing/view/state/landing_modules.h"

#include "core/constant/enums/device_mode.h"
#include "core/logging/dev_log.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace tavrin::landing {

namespace {

const std::set<DeviceMode> kPersonalModes{DeviceMode::personal, DeviceMode::locationPersonal};

QString bracketed(const QStringList& titles) { return QLatin1Char('[') + titles.join(QStringLiteral(", ")) + QLatin1Char(']'); }

// Absent and blank text both become empty, so callers need only one isEmpty test.
QString trimmed(const std::optional<QString>& s) { return s ? s->trimmed() : QString(); }

} // namespace

// All conditions must hold: a session, an allowed device mode and a predicate that agrees. A
// module without a predicate stays hidden.
bool LandingModule::isAvailable(const AppSessionSnapshot* snapshot) const
{
    return snapshot && allowedModes.contains(snapshot->deviceMode) && isVisibleFor && isVisibleFor(*snapshot);
}

// Builds the list anew on each call, in display order, which visibleModules preserves. Keys must
// be unique, because moduleGateKey matches modules by key. The mode set and the predicate are
// separate gates, so a permission alone does not show a module on the wrong kind of device.
QList<LandingModule> landingModules()
{
    using Ext = AppSessionSnapshotExt;
    auto never = [](const AppSessionSnapshot&) { return false; };
    return {
        {QStringLiteral("orderDelivery"), {QStringLiteral("Order Delivery"), QStringLiteral("توصيل الطلبات")},
         QStringLiteral("assets/icons/doodle-orders.json"), ModuleTap{AppRoute::ordersDelivery}, true, kPersonalModes,
         [](const AppSessionSnapshot& s) { return Ext(s).canAccessOrderDelivery(); }},
        {QStringLiteral("wallet"), {QStringLiteral("Wallet"), QStringLiteral("المحفظة")},
         QStringLiteral("assets/icons/doodle-wallet.json"), ModuleTap{AppRoute::ordersDeliveryWallet, true}, true,
         kPersonalModes, [](const AppSessionSnapshot& s) { return Ext(s).canAccessOrderDelivery(); }},
        {QStringLiteral("orders"), {QStringLiteral("Orders"), QStringLiteral("الطلبات")},
         QStringLiteral("assets/icons/doodle-orders.json"), ModuleTap{AppRoute::orders}, true, {DeviceMode::store},
         [](const AppSessionSnapshot& s) { return Ext(s).canAccessOrdersManagement(); }},
        {QStringLiteral("attendance"), {QStringLiteral("Attendance"), QStringLiteral("الحضور")},
         // Every signed-in employee and store keeps attendance; the route decides which screen.
         QStringLiteral("assets/icons/doodle-attendance.json"), ModuleTap{AppRoute::attendance}, true,
         {DeviceMode::store, DeviceMode::personal, DeviceMode::locationPersonal},
         [](const AppSessionSnapshot&) { return true; }},
        {QStringLiteral("pos"), {QStringLiteral("Point of Sale"), QStringLiteral("نقطة البيع")},
         // The till is reached only from here: without a tap a store could not open it at all.
         QStringLiteral("assets/icons/doodle-pos.json"), ModuleTap{AppRoute::posLanding}, true, {DeviceMode::store},
         [](const AppSessionSnapshot& s) { return Ext(s).canAccessPos(); }},
        {QStringLiteral("inventory"), {QStringLiteral("Inventory"), QStringLiteral("المخزون")},
         QStringLiteral("assets/icons/doodle-inventry.json"), ModuleTap{AppRoute::inventory}, true, kPersonalModes,
         [](const AppSessionSnapshot& s) { return Ext(s).canAccessInventoryTab(); }},
        {QStringLiteral("scanner"), {QStringLiteral("Code Scanner"), QStringLiteral("ماسح الأكواد")},
         QStringLiteral("assets/icons/scanner_qr.json"), ModuleTap{AppRoute::employeeScanner}, true, kPersonalModes,
         [](const AppSessionSnapshot& s) { return Ext(s).canAccessScanner(); }},
        {QStringLiteral("tasks"), {QStringLiteral("Tasks"), QStringLiteral("المهام")},
         QStringLiteral("assets/icons/doodle-tasks.json"), ModuleTap{AppRoute::tasksLanding, false, true}, true,
         kPersonalModes, [](const AppSessionSnapshot& s) { return Ext(s).canAccessTasks(); }},
        {QStringLiteral("tickets"), {QStringLiteral("Open Tickets"), QStringLiteral("التذاكر المفتوحة")},
         QStringLiteral("assets/icons/ticket.json"), ModuleTap{AppRoute::landing, false, false, true}, true, kPersonalModes,
         never},
    };
}

QList<LandingModule> visibleModules(const QList<LandingModule>& all, const AppSessionSnapshot* snapshot)
{
    QList<LandingModule> out;
    for (const auto& m : all)
        if (m.isAvailable(snapshot))
            out.push_back(m);
    return out;
}

// Joins the mode, the shown titles and the hidden titles. Without a session and with the modules
// Orders and Wallet, the result is null|[]|[Orders, Wallet]. The titles are in the given language,
// so switching the language also changes the key.
QString moduleGateKey(const AppSessionSnapshot* snapshot, const QList<LandingModule>& all,
                      const QList<LandingModule>& visible, const QString& languageCode)
{
    QStringList shown, hidden;
    for (const auto& m : all) {
        const bool isShown = std::ranges::any_of(visible, [&](const LandingModule& v) { return v.key == m.key; });
        (isShown ? shown : hidden) << m.title.resolve(languageCode);
    }
    const QString mode = snapshot ? deviceModeName(snapshot->deviceMode) : QStringLiteral("null");
    return mode + QLatin1Char('|') + bracketed(shown) + QLatin1Char('|') + bracketed(hidden);
}

// Compares with the last key only: repeating A is silent, but A, B, A is logged three times.
void ModuleGateLog::record(const QString& key)
{
    if (m_last == key)
        return;
    m_last = key;
    DevLog::channel(QStringLiteral("landing"))([&key] { return QStringLiteral("modules %1").arg(key); });
}

// Hours 0 to 11 are morning, 12 to 16 afternoon and 17 onwards evening. Arabic uses one greeting
// for the last two.
L10nText greetingFor(int hour)
{
    if (hour < 12)
        return {QStringLiteral("Good Morning"), QStringLiteral("صباح الخير")};
    if (hour < 17)
        return {QStringLiteral("Good Afternoon"), QStringLiteral("مساء الخير")};
    return {QStringLiteral("Good Evening"), QStringLiteral("مساء الخير")};
}

QString landingTenantName(const AppSessionSnapshot* snapshot, bool arabic)
{
    // The two branches differ in type, so the result is a temporary copy of the tenant. The const
    // reference keeps it alive to the end of the function, which the name references below depend
    // on.
    const auto& tenant = snapshot ? snapshot->activeTenant : std::nullopt;
    if (!tenant)
        return QStringLiteral("Tavrin");
    // The entity keeps an absent name as the empty text, so an empty preferred name falls back.
    const QString& preferred = arabic ? tenant->companyNameAr : tenant->companyNameEn;
    const QString& other = arabic ? tenant->companyNameEn : tenant->companyNameAr;
    const QString name = preferred.isEmpty() ? other : preferred;
    return name.isEmpty() ? QStringLiteral("Tavrin") : name;
}

// An empty title gets the fixed fallback name, while an empty subtitle is passed on as it is.
LandingIdentity landingIdentity(const AppSessionSnapshot* snapshot, bool english)
{
    if (!snapshot)
        return {QStringLiteral("Tavrin"), QString(), true};
    const HeaderIdentity h = AppSessionSnapshotExt(*snapshot).headerIdentity(english);
    return {h.title.isEmpty() ? QStringLiteral("Tavrin") : h.title, h.subtitle, h.isLocation};
}

// No session counts as personal. The modes repeat those in kPersonalModes, so a new personal mode
// has to be added in both places.
bool usesPersonalLayout(const AppSessionSnapshot* snapshot)
{
    return !snapshot || snapshot->deviceMode == DeviceMode::personal || snapshot->deviceMode == DeviceMode::locationPersonal;
}

// A running sync counts as loading only while there are no solutions to show; a refresh over
// existing ones keeps the page as it is.
bool landingIsLoading(const AppSessionSnapshot* snapshot, bool permissionsSyncing)
{
    if (!permissionsSyncing)
        return false;
    return !snapshot || !snapshot->activeTenant || snapshot->activeTenant->solutions.empty();
}

bool isDriverSession(const AppSessionSnapshot* snapshot)
{
    return snapshot && AppSessionSnapshotExt(*snapshot).isDriver();
}

UserInfoCardData userInfoCardData(const AppSessionSnapshot* snapshot, bool arabic)
{
    UserInfoCardData d;
    if (!snapshot) {
        d.firstLine = QStringLiteral("—");
        return d;
    }
    const AppSessionSnapshotExt ext(*snapshot);
    // The user record counts as present if it has an id or a name. An id of 7 with an empty name
    // therefore gives an empty name here, not the display name.
    const QString name = snapshot->user.id != 0 || !snapshot->user.name.isEmpty() ? snapshot->user.name.trimmed()
                                                                                   : trimmed(ext.displayName());
    const QString email = trimmed(snapshot->user.email);
    const QString phone = trimmed(snapshot->user.phoneNumber);
    // The first line prefers the email, then the name, then a dash. The second prefers the phone,
    // then the name if the email took the first line. With all three the name is dropped; with
    // name and phone only, the lines are name and phone.
    d.firstLine = !email.isEmpty() ? email : (!name.isEmpty() ? name : QStringLiteral("—"));
    if (!phone.isEmpty())
        d.secondLine = phone;
    else if (!email.isEmpty() && !name.isEmpty())
        d.secondLine = name;
    const auto& tenant = snapshot->activeTenant;
    // A tenant role that is present wins even when it is blank; only a missing one falls back to
    // the display role.
    d.role = tenant && tenant->role ? tenant->role->trimmed() : ext.displayRole().trimmed();
    d.employeeId = tenant ? trimmed(tenant->employeId) : QString();
    if (tenant && tenant->location) {
        const auto& l = *tenant->location;
        const QString& preferred = arabic ? l.nameAr : l.nameEn;
        // A location without a name in the wanted language shows the other one rather than
        // nothing.
        d.location = preferred.isEmpty() ? (arabic ? l.nameEn : l.nameAr) : preferred;
    }
    if (tenant && !tenant->departments.empty())
        d.department = tenant->departments.front().name;
    d.bound = ext.isDeviceBound();
    return d;
}

// Drivers get home, orders, wallet and more; others get home and more. The last entry carries no
// tap, so whoever handles the items must deal with an empty one.
QList<BottomNavItem> personalBottomNavItems(bool driver)
{
    QList<BottomNavItem> items{{QStringLiteral("home"), {QStringLiteral("Home"), QStringLiteral("الرئيسية")},
                                ModuleTap{AppRoute::landing}, true}};
    if (driver) {
        items.push_back({QStringLiteral("orders"), {QStringLiteral("My Orders"), QStringLiteral("طلباتي")},
                         ModuleTap{AppRoute::ordersDelivery}, false});
        items.push_back({QStringLiteral("wallet"), {QStringLiteral("Wallet"), QStringLiteral("المحفظة")},
                         ModuleTap{AppRoute::ordersDeliveryWallet, true}, false});
    }
    items.push_back({QStringLiteral("more"), {QStringLiteral("More"), QStringLiteral("المزيد")}, std::nullopt, false});
    return items;
}

// Shrinks one to one with the scroll offset. With extents of 300 and 100, offset 50 gives 250 and
// offset 250 stops at 100; a negative offset stays at 300. The inner max keeps the bounds in
// order, as std::clamp is undefined when the lower one is larger.
double LandingCollapseMath::currentExtentFor(double offset) const
{
    return std::clamp(maxExtent - offset, minExtent, std::max(minExtent, maxExtent));
}

double LandingCollapseMath::collapseProgress(double offset) const
{
    const double range = maxExtent - minExtent;
    // A header that cannot shrink counts as fully collapsed, which also avoids dividing by zero.
    // Its card opacity is then 0.
    if (range <= 0)
        return 1;
    return std::clamp(offset / range, 0.0, 1.0);
}

// The card fades faster than the header collapses: progress 0.3 gives opacity 0.5, and from 0.6 on
// it is gone.
double LandingCollapseMath::cardOpacityFor(double offset) const
{
    return std::clamp(1 - collapseProgress(offset) / 0.6, 0.0, 1.0);
}

bool twoPanesSideBySide(double width)
{
    // An unbounded width has room for both panes.
    if (!std::isfinite(width))
        return true;
    const double usable = width - 20;
    // The narrower secondary pane decides. At 954 wide, 934 is usable and it gets just over 400;
    // at 953 it falls just short, so the panes stack.
    return usable * 8 / 14 >= 400 && usable * 6 / 14 >= 400;
}

// Columns are at least 150 wide with gaps of 20. Adding one gap to the width makes each column
// count as 170: 490 gives 510 / 170 = 3, and 489 gives 2. The result stays between 1 and 4.
int moduleGridColumns(double width)
{
    return std::clamp(int(std::floor((width + 20) / (150 + 20))), 1, 4);
}

// Steps the calendar date instead of adding 24 hours, so days with a clock change still end at
// midnight. Called exactly at midnight, it returns the following one.
QDateTime nextLocalMidnight(const QDateTime& now)
{
    return QDateTime(now.date().addDays(1), QTime(0, 0), now.timeZone());
}

} // namespace tavrin::landing
