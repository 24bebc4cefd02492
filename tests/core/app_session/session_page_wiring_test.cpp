// The session's pages as the app builds them: the splash, the mode choice, the sign-in, the
// password reset, the device setup and the admin panel, each through its slice's own page hook
// over the locator the injection container fills. Each row uses one thing the page is wired to
// and checks where it went: the pages must drive the sign-in and binding containers the root
// shares (the locator's scope), not ones of their own.
#include "../../app/root/wired_pages.h"

#include "core/app_session/view/mode_choice_page.h"
#include "core/app_session/view/session_pages.h"
#include "core/app_session/view/splash_view.h"
#include "core/state/bloc_observer.h"
#include "features/admin/view/admin_pages.h"
#include "features/admin/view/pages/admin_panel_page.h"
#include "features/authenticate/view/authenticate_pages.h"
#include "features/authenticate/view/login_screen.h"
#include "features/authenticate/view/reset_password_page.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/location/view/admin_sections/location_admin_sections.h"
#include "features/location/view/location_pages.h"
#include "features/location/view/pages/device_setup/setup_page.h"
#include "features/location/view/state/location_binding_bloc.h"


#include <gtest/gtest.h>

#include <algorithm>

using namespace tavrin;

namespace {

// Which container each event went to.
class EventLog final : public BlocObserver {
public:
    // The container is kept as an address for comparing and is not read through, so an entry may
    // outlive the container it names.
    struct Sent {
        const BlocBase* to;
        QString event;
    };
    std::vector<Sent> sent;
    void onEvent(const BlocBase& bloc, const QString& event) override { sent.push_back({&bloc, event}); }
    // Both the address and the text must match. A page that made its own sign-in container would
    // send the right text to another address, and this would return false.
    [[nodiscard]] bool reached(const BlocBase* bloc, const QString& eventName) const
    {
        return std::any_of(sent.begin(), sent.end(), [&](const Sent& s) { return s.to == bloc && s.event == eventName; });
    }
};

// The session's routes, with a log of where every event went.
struct WiredSession : tavrin::testing::WiredPages {
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();

    // The base class has built the app and its navigator by now. The observer goes in before the
    // pages are registered and the window is shown, so events sent while a page is being built are
    // logged as well.
    WiredSession() : WiredPages(QSize(1280, 800))
    {
        BlocObserver::install(log);
        session::registerSessionPages(*nav, app.sl);
        authenticate::registerAuthenticatePages(*nav, app.sl);
        location::registerLocationPages(*nav, app.sl);
        admin::registerAdminPages(*nav, app.sl);
        window.show();
    }
    // The observer is installed for the whole process. Taking it out here keeps this log from
    // receiving events of the tests that follow.
    ~WiredSession() { BlocObserver::install(nullptr); }
    // The page is looked at only after settle(), which lets the navigation and the events of the
    // new page run.
    void open(AppRoute route)
    {
        nav->go(route);
        settle();
    }
    // Reads through the root's scope and not the locator, because the locator builds a new
    // container for each request.
    [[nodiscard]] const BlocBase* rootSignIn() { return scope->read<authenticate::AuthBloc>().get(); }
    [[nodiscard]] const BlocBase* rootBinding() { return scope->read<location::LocationBindingBloc>().get(); }
};

// hook names the wiring in a failure message; check opens the page and does the asserting.
struct WiringRow {
    const char* hook;
    std::function<void(WiredSession&)> check;
};

// The list is a static inside the function, so it is built at the first call. That matters because
// the suite is sized from it during static initialization, before main runs.
const std::vector<WiringRow>& wiringRows()
{
    static const std::vector<WiringRow> rows{
        {"splash startSignIn: its wait over, the root's sign-in starts",
         [](WiredSession& w) {
             w.open(AppRoute::splash);
             ASSERT_TRUE(qobject_cast<session::SplashView*>(w.nav->currentPage()));
             // Moves the fake clock by 5 seconds to end the splash's wait, then flushes so that
             // what the timer started is carried out.
             w.app.time->advance(5000);
             w.flush();
             EXPECT_TRUE(w.rootSignIn() && w.log->reached(w.rootSignIn(), QStringLiteral("AuthEvent.started()")));
         }},
        {"logIn auth: the form asks the root's sign-in for saved credentials",
         [](WiredSession& w) {
             w.open(AppRoute::logIn);
             ASSERT_TRUE(qobject_cast<authenticate::LoginScreen*>(w.nav->currentPage()));
             EXPECT_TRUE(w.log->reached(w.rootSignIn(), QStringLiteral("AuthEvent.checkCachedCredentials()")));
         }},
        {"resetPassword auth: the page is over the root's sign-in",
         [](WiredSession& w) {
             w.open(AppRoute::resetPassword);
             ASSERT_TRUE(qobject_cast<authenticate::ResetPasswordPage*>(w.nav->currentPage()));
             // Asks the scope with has() and not with rootSignIn(), so the row itself reads no
             // sign-in from the scope before the check.
             EXPECT_TRUE(w.scope->has<authenticate::AuthBloc>()) << "the page did not take the root's sign-in";
         }},
        {"deviceSetup binding: the setup starts the root's binding",
         [](WiredSession& w) {
             w.open(AppRoute::deviceSetup);
             ASSERT_TRUE(qobject_cast<location::SetupPage*>(w.nav->currentPage()));
             EXPECT_TRUE(w.log->reached(w.rootBinding(), QStringLiteral("LocationBindingEvent.started()")));
         }},
        {"modeChoice session: the page is over the root's session",
         [](WiredSession& w) {
             w.open(AppRoute::modeChoice);
             ASSERT_TRUE(qobject_cast<session::ModeChoicePage*>(w.nav->currentPage()));
             EXPECT_TRUE(w.scope->has<session::AppSessionBloc>()) << "the page did not take the root's session";
         }},
        {"adminPanel sections: the binding's sections, over the root's binding",
         [](WiredSession& w) {
             w.open(AppRoute::adminPanel);
             ASSERT_TRUE(qobject_cast<admin::AdminPanelPage*>(w.nav->currentPage()));
             // The section builder comes from the locator, where the wiring put it. It is a
             // callable that may be empty, so it is tested before it is called.
             const admin::AdminSectionContent sections = w.app.sl.get<admin::AdminPanelCollaborators>()->sections;
             ASSERT_TRUE(sections);
             // Passed as the parent of the sections made below, so that they go when the row ends.
             QWidget parent;
             EXPECT_TRUE(qobject_cast<location::LocationBindingSection*>(sections(admin::AdminSection::locationBinding, {}, &parent)));
             EXPECT_TRUE(qobject_cast<location::DeviceNamingSection*>(sections(admin::AdminSection::deviceNaming, {}, &parent)));
             // The binding's builder answers null for a section that is not its own.
             EXPECT_EQ(sections(admin::AdminSection::accounting, {}, &parent), nullptr);
             EXPECT_TRUE(w.scope->has<location::LocationBindingBloc>());
         }},
    };
    return rows;
}

// The parameter is an index into wiringRows(), which keeps the rows' std::function out of the test
// parameter.
class SessionPageWiring : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SessionPageWiring, TheAppsPageDrivesTheRootsContainers)
{
    const WiringRow& row = wiringRows()[GetParam()];
    SCOPED_TRACE(row.hook);
    // A new app and window for each row, so no event or container is carried over from the row
    // before.
    WiredSession w;
    row.check(w);
}

// The range leaves out its upper end: with six rows the indices are 0 to 5. A row added to the
// list is run without a change here.
INSTANTIATE_TEST_SUITE_P(Hooks, SessionPageWiring, ::testing::Range<std::size_t>(0, wiringRows().size()));

// The sign-in and binding are factory rows: the pages share the root's one instance while it
// stands, and the next root gets new ones.
TEST(SessionPageScope, PagesShareTheRootsSignInUntilItsEnd)
{
    WiredSession w;
    w.open(AppRoute::logIn);
    // Taken on the first page; the two routes opened next must leave the root with this same
    // instance.
    const BlocBase* first = w.rootSignIn();
    w.open(AppRoute::resetPassword);
    w.open(AppRoute::deviceSetup);
    EXPECT_EQ(w.rootSignIn(), first);
    EXPECT_NE(w.app.sl.get<authenticate::AuthBloc>().get(), first) << "the locator itself still builds anew";
    // Holding the container keeps it alive after the scope ends. Its closed state can still be
    // read, and its address cannot be given to the next one, which would spoil the comparison with
    // first.
    auto held = w.scope->read<authenticate::AuthBloc>();
    w.scope->end();
    EXPECT_TRUE(held->isClosed());
    EXPECT_NE(w.rootSignIn(), first);
}

} // namespace
