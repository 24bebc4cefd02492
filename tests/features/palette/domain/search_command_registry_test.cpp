/*
 * Checks which commands a session is offered, which texts they carry in English and Arabic, and
 * where choosing one leads. Sessions are plain snapshots built from a device mode, permissions and
 * solution ids, so no app has to run. A command acts only on the navigation handed to it; the
 * tests hand it one that writes into a Recorded and then read what the last action did. Commands
 * are looked up by id, since their titles change with the language.
 */
#include "core/l10n/localization.h"
#include "core/routing/global_search_prefill.h"
#include "features/palette/domain/search_command_registry.h"
#include "support/session/session_fixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::palette;
using namespace tavrin::session;
using namespace tavrin::session::testing;

namespace {

// Keeps the list's order, so comparing the result checks the order of the commands as well as
// which ones are there.
QStringList idsOf(const SearchCommands& commands)
{
    QStringList ids;
    for (const SearchCommand& c : commands)
        ids << c.id;
    return ids;
}

// Without further arguments the tenant has no permissions and no solutions. The result is a shared
// pointer because a null one stands for having no session.
SnapshotPtr device(DeviceMode mode, QStringList permissions = {}, std::vector<qint64> solutions = {})
{
    return std::make_shared<const AppSessionSnapshot>(
        snapshot(mode, tenant(QStringLiteral("acme"), std::move(permissions), std::move(solutions))));
}

// What a command did with the navigation it was given.
struct Recorded {
    QString how;
    // Stays empty for the chat and ticket operations, which name no route.
    std::optional<AppRoute> route;
    // Filled by go alone; the other three operations reset it to empty.
    std::any extra;
};

// The callbacks are matched by position: go, push, chat, create ticket. Each one replaces the
// whole record, so a prefill left by an earlier action can't be mistaken for one from the latest.
// out is held by reference and must outlive the navigation.
SearchNavigation recording(Recorded& out)
{
    return SearchNavigation{
        [&out](AppRoute r, std::any extra) { out = {QStringLiteral("go"), r, std::move(extra)}; },
        [&out](AppRoute r) { out = {QStringLiteral("push"), r, {}}; },
        [&out] { out = {QStringLiteral("chat"), std::nullopt, {}}; },
        [&out] { out = {QStringLiteral("create ticket"), std::nullopt, {}}; },
    };
}

// Returns a reference into the list, so the list has to outlive its use. An unknown id throws,
// which ends the test with that id in the message.
const SearchCommand& byId(const SearchCommands& list, const QString& id)
{
    for (const SearchCommand& c : list)
        if (c.id == id)
            return c;
    throw std::runtime_error("no command " + id.toStdString());
}

} // namespace

// Permissions add quick actions in the personal modes only: the store case holds both and still
// gets just orders. An unclaimed device gets nothing even with everything allowed, and a null
// snapshot must give an empty list.
TEST(SearchCommandRegistry, EachDeviceModeGetsItsCommands)
{
    Localization l10n;
    const QStringList both{QStringLiteral("deliver orders"), QStringLiteral("create tickets")};
    struct Case {
        const char* name;
        SnapshotPtr snapshot;
        QStringList ids;
    } cases[] = {
        {"store, everything allowed", device(DeviceMode::store, both, {48}), {"orders"}},
        {"personal, nothing allowed", device(DeviceMode::personal), {"tasks"}},
        {"personal, both allowed", device(DeviceMode::personal, both, {48}), {"tasks", "qa-scan-order", "qa-create-ticket"}},
        {"location personal, tickets only", device(DeviceMode::locationPersonal, {QStringLiteral("create tickets")}, {48}),
         {"tasks", "qa-create-ticket"}},
        {"unclaimed, everything allowed", device(DeviceMode::unClaimed, both, {48}), {}},
        {"no session", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(commandsForSession(l10n, c.snapshot, {})), c.ids);
    }
}

TEST(SearchCommandRegistry, ArabicChangesTheTextsButNotTheKeys)
{
    // The locale belongs to each Localization object, so both languages can be compared side by
    // side. en is left at its default, which the English texts below rely on.
    Localization en;
    Localization ar;
    ar.setActiveLocale(QLocale(QLocale::Arabic));
    const SearchCommands english = commandsForLocale(en, {});
    const SearchCommands arabic = commandsForLocale(ar, {});
    // No session is involved at this level, so all five text commands are listed whatever the
    // device mode.
    ASSERT_EQ(idsOf(english), (QStringList{"orders", "customers", "inventory", "tasks", "attendance"}));
    ASSERT_EQ(idsOf(arabic), idsOf(english));
    for (qsizetype i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i].id.toStdString());
        EXPECT_EQ(arabic[i].groupId, english[i].groupId);
        // In English the label equals the group key. Only the label is translated, so grouping by
        // groupId works in either language.
        EXPECT_EQ(english[i].groupLabel, english[i].groupId);
        EXPECT_NE(arabic[i].title, english[i].title);
        EXPECT_NE(arabic[i].subtitle, english[i].subtitle);
        EXPECT_NE(arabic[i].hint, english[i].hint);
        EXPECT_NE(arabic[i].groupLabel, english[i].groupLabel);
        EXPECT_FALSE(english[i].isQuickAction);
    }
    EXPECT_EQ(byId(arabic, QStringLiteral("orders")).title, QStringLiteral("الذهاب إلى الطلب"));
    EXPECT_EQ(byId(english, QStringLiteral("customers")).hint, QStringLiteral("Enter phone number"));

    // With the delivery permission alone and no solution, the scan is the one action left.
    const SearchCommands quick = quickActions(ar, device(DeviceMode::personal, {QStringLiteral("deliver orders")}));
    ASSERT_EQ(quick.size(), 1);
    EXPECT_TRUE(quick[0].isQuickAction);
    EXPECT_EQ(quick[0].groupId, QStringLiteral("QUICK_ACTIONS"));
    EXPECT_EQ(quick[0].groupLabel, QStringLiteral("إجراءات سريعة"));
    EXPECT_EQ(quick[0].title, QStringLiteral("امسح الطلب"));
    // A quick action takes no text, so it has neither a hint to show nor a check to run.
    EXPECT_TRUE(quick[0].hint.isEmpty());
    EXPECT_FALSE(quick[0].verifier);
}

TEST(SearchCommandRegistry, TextCommandsJumpWithThePrefillOnlyWhenThereIsText)
{
    Localization l10n;
    const SearchCommands commands = commandsForLocale(l10n, {});
    Recorded done;
    const SearchNavigation nav = recording(done);

    // A local type stands in for the page a check has found, as the command passes the entity on
    // without looking inside.
    struct OrdersPage {
        int orders;
    };
    byId(commands, QStringLiteral("orders")).action(nav, QStringLiteral("1042"), OrdersPage{3});
    EXPECT_EQ(done.how, QStringLiteral("go"));
    EXPECT_EQ(done.route, AppRoute::orders);
    // There are two layers of any here: extra holds the prefill, and the prefill holds the entity.
    // The pointer casts give null on a wrong type, so each layer fails at its own assertion.
    const auto* prefill = std::any_cast<GlobalSearchPrefill>(&done.extra);
    ASSERT_NE(prefill, nullptr);
    EXPECT_EQ(prefill->query, QStringLiteral("1042"));
    ASSERT_NE(std::any_cast<OrdersPage>(&prefill->entity), nullptr);
    EXPECT_EQ(std::any_cast<OrdersPage>(prefill->entity).orders, 3);

    byId(commands, QStringLiteral("customers")).action(nav, QString(), {});
    EXPECT_EQ(done.route, AppRoute::customersPage);
    // The orders jump above left a prefill in done; it is gone because go recorded a new, empty
    // extra.
    EXPECT_FALSE(done.extra.has_value()) << "an empty text opens the page without a prefill";

    byId(commands, QStringLiteral("inventory")).action(nav, QStringLiteral("milk"), {});
    EXPECT_EQ(done.route, AppRoute::inventory);
    EXPECT_EQ(std::any_cast<GlobalSearchPrefill>(done.extra).query, QStringLiteral("milk"));

    byId(commands, QStringLiteral("tasks")).action(nav, QStringLiteral("fix"), {});
    EXPECT_EQ(done.route, AppRoute::tasksLanding);

    // Text and entity are both passed in, yet neither may reach the page.
    byId(commands, QStringLiteral("attendance")).action(nav, QStringLiteral("Sara"), OrdersPage{1});
    EXPECT_EQ(done.route, AppRoute::attendance);
    EXPECT_FALSE(done.extra.has_value()) << "attendance ignores the text";
}

TEST(SearchCommandRegistry, QuickActionsRunTheirOneOperation)
{
    Localization l10n;
    const SearchCommands quick = quickActions(
        l10n, device(DeviceMode::personal, {QStringLiteral("deliver orders"), QStringLiteral("create tickets")}, {48}));
    Recorded done;
    const SearchNavigation nav = recording(done);

    byId(quick, QStringLiteral("qa-scan-order")).action(nav, QStringLiteral("ignored"), {});
    // Pushed, where the text commands above use go; the text handed in is dropped.
    EXPECT_EQ(done.how, QStringLiteral("push"));
    EXPECT_EQ(done.route, AppRoute::ordersDeliveryScan);

    // The form, not the sheet on whichever ticket was open last.
    byId(quick, QStringLiteral("qa-create-ticket")).action(nav, QStringLiteral("ignored"), {});
    // This one runs through its own callback instead of a route, so how is what identifies it.
    EXPECT_EQ(done.how, QStringLiteral("create ticket"));
}
