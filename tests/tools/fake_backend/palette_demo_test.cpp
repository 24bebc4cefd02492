// The demo account reaches the palette's quick actions: the local backend's permissions answer,
// read as the app reads it, admits "Create Ticket" on a personal computer.
#include "dev_routes.h"
#include "dev_state.h"
#include "saved_day.h"

#include "core/app_session/data/app_session_repository_impl.h"
#include "core/l10n/localization.h"
#include "features/palette/domain/search_command_registry.h"
#include "support/session/session_fixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// The palette's quick actions for the demo user as the given permissions answer grants them.
QStringList quickActions(const QJsonObject& permissionsAnswer)
{
    const session::PermissionsPayload granted = session::AppSessionRemoteDataSourceImpl::decodePermissions(permissionsAnswer);
    std::vector<qint64> solutions;
    for (const auto& s : granted.solutions)
        solutions.push_back(s.id);
    auto snapshot = std::make_shared<const session::AppSessionSnapshot>(session::testing::snapshot(
        DeviceMode::personal, session::testing::tenant(QStringLiteral("demo"), granted.permissions.value_or(QStringList{}), solutions)));
    Localization l10n;
    QStringList titles;
    for (const palette::SearchCommand& c : palette::commandsForSession(l10n, snapshot, {}))
        if (c.id.startsWith(QLatin1String("qa-")))
            titles << c.title;
    return titles;
}

TEST(DemoPalette, TheDemoUserMayCreateATicketFromThePalette)
{
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState state = installDevRoutes(backend, pusher);
    EXPECT_TRUE(quickActions(state.session->permissions).contains(QStringLiteral("Create Ticket")))
        << quickActions(state.session->permissions).join(", ").toStdString();
    // The sign-in's tenant carries the permission as well, as the permissions answer does.
    const QJsonArray tenantPermissions = state.session->accounts.first().tenants.first().toObject().value("permissions").toArray();
    EXPECT_TRUE(tenantPermissions.contains(QJsonValue("create tickets")));
    EXPECT_TRUE(tenantPermissions.contains(QJsonValue("scan codes"))) << "the other slices' stay";

    // A day saved before the grant keeps the grants of this build.
    tavrin::testing::FakeBackend other;
    DevState continued = installDevRoutes(other, pusher);
    ASSERT_TRUE(dayFromJson(savedBeforeTheGrants(state), continued));
    EXPECT_TRUE(quickActions(continued.session->permissions).contains(QStringLiteral("Create Ticket")));
}

} // namespace
