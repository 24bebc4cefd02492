// The version report from the app as the injection container builds it to the fake backend:
// signed in on an unbound computer it goes with the user's token as "multi-user"; on a computer
// bound to a store for personal sign-ins it goes with the location token as "single-user".
#include "app/composition/network_composition.h"
#include "app/root/app_root_view.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/landing/view/state/landing_bloc.h"
#include "features/location/view/state/location_binding_bloc.h"
#include "injection_container.h"
#include "support/fake_backend/app_round_trip.h"
#include "support/fake_backend/landing_routes.h"
#include "support/fake_backend/loopback_app_seams.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/session_routes.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::authenticate;
using namespace tavrin::location;
using tavrin::landing::LandingBloc;
using tavrin::landing::LandingEvent;
using tavrin::landing::LandingState;
using tavrin::testing::waitUntil;

TEST(LandingReportEndToEnd, TheReportCarriesTheSessionTypeAndTheTokenOfTheMode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    tavrin::testing::FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    auto session = tavrin::testing::demoSessionBackend();
    session->tenantHostSuffix = QStringLiteral("stores.test");
    tavrin::testing::installSessionRoutes(backend, session);
    auto landing = std::make_shared<tavrin::testing::LandingBackend>();
    tavrin::testing::installLandingRoutes(backend, landing);

    const net::NetworkConfig config = tavrin::testing::loopbackNetwork(backend.port());

    ServiceLocator sl;
    injection_container::init(sl, tavrin::testing::loopbackAppSeams(config, dir.path()));
    auto app = sl.get<AppSessionBloc>();
    auto auth = sl.get<AuthBloc>();
    auto binding = sl.get<LocationBindingBloc>();
    auto report = sl.get<LandingBloc>();
    EXPECT_EQ(report, sl.get<LandingBloc>()) << "one landing container for the whole run";

    ASSERT_TRUE(waitUntil([&] { return app->state().status() == AppSessionStatus::idle; }, 10000));
    auth->add(AuthEvent::Started{});
    auth->add(AuthEvent::LoginRequest::of({QStringLiteral("demo@tavrin.test"), IdentifierType::email, QStringLiteral("demo1234")}));
    ASSERT_TRUE(waitUntil([&] { return app->snapshot() && app->snapshot()->activeTenant; }, 10000));

    auto sendReport = [&] {
        const qsizetype before = landing->reports.size();
        report->add(LandingEvent::UpdateVersion{});
        return waitUntil([&] { return report->state().kind() != LandingState::Kind::loading && landing->reports.size() > before; },
                         10000);
    };
    ASSERT_TRUE(sendReport());
    EXPECT_EQ(report->state(), LandingState::loaded());
    const auto first = landing->reports.back();
    EXPECT_EQ(first.body.value("version").toString(), "9.8.7");
    EXPECT_EQ(first.body.value("session_type").toString(), "multi-user");
    EXPECT_EQ(first.body.value("tenant").toString(), "demo");
    EXPECT_EQ(session->issuedTokens.value(first.bearer).left(5), "user:");
    EXPECT_TRUE(first.host.startsWith("demo.stores.test"));

    // Bind this computer to the demo store for personal sign-ins.
    binding->add(LocationBindingEvent::TenantSelected{*app->snapshot()->activeTenant});
    binding->add(LocationBindingEvent::UserTypeSelected{true});
    binding->add(LocationBindingEvent::LocationsRequested{true});
    ASSERT_TRUE(waitUntil([&] { return binding->state().locations.list.isLoaded(); }, 10000));
    binding->add(LocationBindingEvent::LocationSelected{binding->state().locations.list.itemsOrEmpty().front()});
    binding->add(LocationBindingEvent::Submitted{QStringLiteral("Desk 1"), std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return app->snapshot() && app->snapshot()->deviceMode == DeviceMode::locationPersonal; }, 12000));

    ASSERT_TRUE(sendReport());
    const auto second = landing->reports.back();
    EXPECT_EQ(second.body.value("session_type").toString(), "single-user");
    EXPECT_EQ(session->issuedTokens.value(second.bearer).left(9), "location:");

    // A refused report ends in the error state; nothing is retried on its own.
    landing->failure = tavrin::testing::FakeResponse::json(
        QJsonObject{{"message", QJsonObject{{"en", "Not allowed"}, {"ar", "غير مسموح"}}}}, 422);
    backend.clearRequests();
    report->add(LandingEvent::UpdateVersion{});
    ASSERT_TRUE(waitUntil([&] { return report->state().kind() == LandingState::Kind::error; }, 10000));
    EXPECT_EQ(report->state().failure()->exception.message().en, "Not allowed");
    EXPECT_EQ(report->state().failure()->icon, FailureIcon::Error);
    // A retry the refusal set going would reach the backend before the marker does.
    ASSERT_TRUE(tavrin::testing::appCameRound(*sl.get<db::AppDatabase>(), *sl.get<net::DioManager>(), backend));
    EXPECT_EQ(backend.requestsTo(landing->versionPath).size(), 1);

    // The admin-panel entries of the settings menu and drawer report through the root's hook.
    // (The root closes the containers it handed out when it goes: it goes last.)
    landing->failure.reset();
    {
        AppRootView root(sl, RootDependencies{nullptr, app});
        const qsizetype before = landing->reports.size();
        ui::defaultKitEnv()->sendUpdateVersion();
        ASSERT_TRUE(waitUntil([&] { return landing->reports.size() == before + 1; }, 10000));
        ASSERT_TRUE(waitUntil([&] { return report->state() == LandingState::loaded(); }, 10000));
    }

    binding.reset();
    sl.get<admin::AdminSessionBloc>()->closeAdmin();
    auth->close();
    report->close();
    app->closeSession();
    // Reads already on the database worker come back while their owners still live.
    EXPECT_TRUE(tavrin::testing::databaseCameRound(*sl.get<db::AppDatabase>()));
}
