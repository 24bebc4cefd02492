// The device setup wizard, the rename and the administrator's rebind, driven as a person would,
// against the loopback backend: the app as the injection container builds it, with the network
// and the stores replaced.

#include "app/composition/network_composition.h"
#include "core/app_session/view/app_session_scope.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/location/view/admin_sections/location_admin_sections.h"
#include "features/location/view/pages/device_setup/setup_page.h"
#include "injection_container.h"
#include "support/fake_backend/app_round_trip.h"
#include "support/fake_backend/loopback_app_seams.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/session_routes.h"
#include "support/wait.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::admin;
using namespace tavrin::authenticate;
using namespace tavrin::location;
using tavrin::testing::settle;
using tavrin::testing::waitUntil;

namespace {

// Owns one running app for the test. The container is declared first, so it is destroyed last,
// after the blocs held below it have let go. The destructor body runs before any of the members
// go, which is why it can still close the blocs and ask the container for the database.
struct AppRun {
    ServiceLocator sl;
    std::shared_ptr<AppSessionBloc> session;
    std::shared_ptr<AuthBloc> auth;
    std::shared_ptr<AdminSessionBloc> admin;
    std::shared_ptr<LocationBindingBloc> binding;

    AppRun(quint16 port, const QString& dir)
    {
        // The container has to be filled before the first get below. The port sends the app's
        // traffic to the loopback backend, and the directory belongs to this test alone.
        injection_container::init(sl, tavrin::testing::loopbackAppSeams(tavrin::testing::loopbackNetwork(port), dir));
        session = sl.get<AppSessionBloc>();
        auth = sl.get<AuthBloc>();
        admin = sl.get<AdminSessionBloc>();
        binding = sl.get<LocationBindingBloc>();
    }
    ~AppRun()
    {
        // The binding reference is dropped first, then the administrator, the login and the
        // session are closed in that order. The session goes last because the other flows in this
        // test build on it.
        binding.reset();
        admin->closeAdmin();
        auth->close();
        session->closeSession();
        // Reads already on the database worker come back while their owners still live.
        EXPECT_TRUE(tavrin::testing::databaseCameRound(*sl.get<db::AppDatabase>()));
    }
};

} // namespace

// One long story rather than separate cases: the rename needs the registration made by the setup,
// and the rebind needs the renamed computer. A failed ASSERT therefore ends the run, since later
// steps would only report the same failure again.
TEST(LocationEndToEnd, SetUpAStoreRenameItAndMoveItAsAnAdministrator)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tavrin::testing::FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    // The state is shared with the routes and kept here, so the test can seed it before the app
    // starts and later read what the backend really stored, not just what the app shows.
    auto state = tavrin::testing::demoSessionBackend();
    state->tenantHostSuffix = QStringLiteral("stores.test");
    // Twenty more branches: the list comes in pages of fifteen.
    for (int i = 0; i < 20; ++i)
        state->places.append({QStringLiteral("demo"), tavrin::testing::extraBranch(100 + i, QStringLiteral("Branch %1").arg(i), QStringLiteral("فرع %1").arg(i)), {}});
    // This device at location 1 has two uses: its name is the taken one in the setup, and it must
    // still be there after the administrator has moved the other device away.
    state->places[0].devices.append(QJsonObject{{"id", 1}, {"device_id", "other-1"}, {"device_name", "Front Till"},
                                                {"version", "1"}, {"location_id", "1"}, {"location_name", QJsonObject{}}});
    tavrin::testing::installSessionRoutes(backend, state);

    AppRun app(backend.port(), dir.path());
    // The session must have finished starting before the login events are sent.
    ASSERT_TRUE(waitUntil([&] { return app.session->state().status() == AppSessionStatus::idle; }, 10000));
    app.auth->add(AuthEvent::Started{});
    app.auth->add(AuthEvent::LoginRequest::of({QStringLiteral("demo@tavrin.test"), IdentifierType::email, QStringLiteral("demo1234")}));
    // The snapshot is tested before it is read because there is none until the login has gone
    // through. Later lines read it without that test and rely on this wait.
    ASSERT_TRUE(waitUntil([&] { return app.session->snapshot() && app.session->snapshot()->activeTenant; }, 10000));

    ui::KitEnvironment env;
    env.setLanguage("en");
    env.setReduceMotion(true);
    QWidget window;
    // The environment is declared before the window and so outlives it, as the window keeps being
    // tied to it until it is destroyed.
    ui::setKitEnv(&window, &env);
    auto* l = new QVBoxLayout(&window);
    l->setContentsMargins(0, 0, 0, 0);
    auto* host = new QWidget;
    auto* hl = new QVBoxLayout(host);
    l->addWidget(new AppSessionScope(app.session, host));
    window.resize(1280, 800);
    // With this attribute show() still makes the widgets visible and lays them out, but no window
    // appears on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    int landings = 0;
    auto* page = new SetupPage(app.binding, std::nullopt, host, {[&] { ++landings; }, [] {}});
    hl->addWidget(page);
    settle();

    // The one tenant is chosen by itself; a shared store device; the locations page by page.
    ASSERT_TRUE(waitUntil([&] { return app.binding->state().selection.tenant.has_value(); }));
    page->next();
    app.binding->add(LocationBindingEvent::UserTypeSelected{false});
    // The event is handled asynchronously, so next() has to wait until the page reports that the
    // step is complete.
    ASSERT_TRUE(waitUntil([&] { return page->canAdvance(); }));
    page->next();
    ASSERT_TRUE(waitUntil([&] { return app.binding->state().locations.list.isLoaded(); }, 10000));
    // The demo's own location and the twenty added ones make 21. The first page holds 15 and
    // leaves 6 for the second.
    EXPECT_EQ(app.binding->state().locations.list.itemsOrEmpty().size(), 15);
    EXPECT_EQ(page->locationStep()->cards().size(), 15);
    ASSERT_TRUE(app.binding->state().locations.list.canLoadMore());
    // Here false asks for the following page, which is added to the loaded list: 15 + 6 = 21,
    // after which nothing more can be loaded.
    app.binding->add(LocationBindingEvent::LocationsRequested{false});
    ASSERT_TRUE(waitUntil([&] { return app.binding->state().locations.list.itemsOrEmpty().size() == 21; }, 10000));
    EXPECT_FALSE(app.binding->state().locations.list.canLoadMore());
    // Search narrows the list on the backend.
    page->search().setText(QStringLiteral("Demo"));
    // Only the demo's own location matches. The added ones are called "Branch 0" to "Branch 19",
    // so 21 entries shrink to 1.
    ASSERT_TRUE(waitUntil([&] { return app.binding->state().locations.list.itemsOrEmpty().size() == 1; }, 10000));
    page->pickLocation(QStringLiteral("1"));
    ASSERT_TRUE(waitUntil([&] { return page->canAdvance(); }));
    page->next();
    // The device step is checked along with the list because the page has to move on before its
    // name field can be used.
    ASSERT_TRUE(waitUntil([&] { return page->deviceStep() && app.binding->state().devices.list.isLoaded(); }, 10000));

    // A taken name is refused by the backend's check, a free one goes on to the summary.
    page->deviceName().setText(QStringLiteral("Front Till "));
    // The typed name ends in a blank and still counts as the registered "Front Till", so the page
    // stops it before next() is pressed.
    settle();
    EXPECT_FALSE(page->canAdvance()); // already among the loaded devices
    page->deviceName().setText(QStringLiteral("Counter 1"));
    page->next();
    ASSERT_TRUE(waitUntil([&] { return page->showsSummary(); }, 10000));
    // The first next() had the name checked and led to the summary; this one performs the binding.
    page->next();
    ASSERT_TRUE(waitUntil([&] { return page->successShown(); }, 15000));
    // The page's success and the session's new mode are waited for separately, since one need not
    // arrive with the other.
    ASSERT_TRUE(waitUntil([&] { return app.session->snapshot()->deviceMode == DeviceMode::store; }));
    EXPECT_EQ(app.session->snapshot()->deviceName, QStringLiteral("Counter 1"));
    EXPECT_EQ(tavrin::testing::deviceNamesAt(*state, 1), (QStringList{QStringLiteral("Front Till"), QStringLiteral("Counter 1")}));
    // Deleting the page takes it out of the layout, so the next section has the host to itself
    // while the same binding bloc carries on.
    delete page;

    // Renamed with the computer's own location token.
    auto* naming = new DeviceNamingSection(app.binding, {}, host);
    hl->addWidget(naming);
    settle();
    naming->name().setText(QStringLiteral("Counter 7"));
    naming->submit();
    ASSERT_TRUE(waitUntil([&] { return app.session->snapshot()->deviceName == QStringLiteral("Counter 7"); }, 10000));
    // Still two names: the rename replaced "Counter 1" in place and did not register a second
    // device.
    EXPECT_EQ(tavrin::testing::deviceNamesAt(*state, 1), (QStringList{QStringLiteral("Front Till"), QStringLiteral("Counter 7")}));
    delete naming;

    // An administrator moves the computer to another branch: it leaves its old registration.
    app.admin->add(AdminSessionEvent::LoginRequested::of(adminLoginParams("demo@tavrin.test", "demo1234")));
    // The administrator's login is a session of its own beside the user's, even though the
    // credentials are the same.
    ASSERT_TRUE(waitUntil([&] { return app.admin->state().isActive(); }, 10000));
    auto* section = new LocationBindingSection(app.binding, [] {}, {}, host);
    hl->addWidget(section);
    settle();
    section->edit();
    LocationRebindWizard* wizard = section->wizard();
    ASSERT_TRUE(waitUntil([&] { return app.binding->state().selection.tenant.has_value() && wizard->canAdvance(); }));
    wizard->next();
    ASSERT_TRUE(waitUntil([&] { return wizard->canAdvance(); }));
    wizard->next();
    // Nothing was picked in this wizard, so a value here shows that the current binding was
    // selected in advance.
    ASSERT_TRUE(waitUntil([&] { return app.binding->state().selection.location.has_value(); }, 10000)); // the bound one
    EXPECT_EQ(app.binding->state().selection.location->id, 1);
    app.binding->add(LocationBindingEvent::LocationsRequested{false});
    ASSERT_TRUE(waitUntil([&] { return app.binding->state().locations.list.itemsOrEmpty().size() == 21; }, 10000));
    wizard->pickLocation(QStringLiteral("105"));
    // A location is already selected at this point, so the wait compares the id; has_value() would
    // be true at once with location 1.
    ASSERT_TRUE(waitUntil([&] { return app.binding->state().selection.location->id == 105; }));
    wizard->next();
    ASSERT_TRUE(waitUntil([&] { return app.binding->state().devices.list.isLoaded() && wizard->canAdvance(); }, 10000));
    // The name was not typed here. It comes from the rename above, which shows that the wizard
    // starts from the current device name.
    EXPECT_EQ(wizard->deviceName().text(), QStringLiteral("Counter 7"));
    wizard->next();
    ASSERT_TRUE(waitUntil([&] { return wizard->showsSummary(); }, 10000));
    wizard->next();
    // Waiting for either outcome lets a refused binding end the wait early, and the next line then
    // prints the error instead of a bare timeout.
    ASSERT_TRUE(waitUntil([&] { return wizard->hasSucceeded() || wizard->bindError(); }, 15000));
    ASSERT_TRUE(wizard->hasSucceeded()) << wizard->bindError().value_or(QString()).toStdString();
    EXPECT_FALSE(wizard->requiresLogout());
    ASSERT_TRUE(waitUntil([&] { return app.session->snapshot()->boundLocation->id == 105; }));
    // Only this computer's entry has left location 1, and it now stands at 105 under the same
    // name.
    EXPECT_EQ(tavrin::testing::deviceNamesAt(*state, 1), QStringList{QStringLiteral("Front Till")});
    EXPECT_EQ(tavrin::testing::deviceNamesAt(*state, 105), QStringList{QStringLiteral("Counter 7")});
    // The moves were authorised by the administrator's token.
    bool sawAdmin = false;
    // The backend keeps the requests it received, and its token table tells to whom a bearer was
    // issued. One matching request is enough.
    for (const auto& r : backend.requests())
        if (r.path == QLatin1String("/api/locations/set") && state->issuedTokens.value(r.bearer()).startsWith(QLatin1String("user:")))
            sawAdmin = true;
    EXPECT_TRUE(sawAdmin);
    delete section;
}
