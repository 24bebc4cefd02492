/*
 * Checks when the blocking progress dialog covers the window during an authentication flow. The
 * first test asks the static rule directly; the later ones drive a whole root view through
 * GateFixture, where a sign-in or sign-out changes the auth bloc's state and the gate opens or
 * closes its modal in response. Sign-in time comes from a fake clock, so the tests move it by hand
 * and then wait for the state to arrive. The last test covers the session lookup from a routed
 * page.
 */
#include "app/root/app_root_view.h"
#include "app/root/auth_flow_progress_gate.h"
#include "core/app_session/view/app_session_scope.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/l10n/localization.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/storage/secure_store.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/session/use_cases.h"
#include "support/fake_time.h"
#include "support/session/fake_auth.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "gate_fixture.h"
#include "support/test_dirs.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::authenticate;
using namespace tavrin::session::testing;
using tavrin::testing::waitUntil;


TEST(AuthFlowProgressGate, ShowsOnlyForASignedInUsersRunningFlow)
{
    struct Case {
        AuthStatus status;
        AuthFlow flow;
        bool shows;
    };
    // Both conditions are needed: an authenticated status and a loading flow. A failed flow hides
    // the gate just as a loaded one does, so an error does not leave the window blocked.
    const Case cases[] = {
        {AuthStatus::authenticated, AuthFlow::loading(), true},
        {AuthStatus::authenticated, AuthFlow::idle(), false},
        {AuthStatus::authenticated, AuthFlow::loaded(), false},
        {AuthStatus::authenticated, AuthFlow::failed(share(Failure::serverError())), false},
        {AuthStatus::guest, AuthFlow::loading(), false}, // the sign-in screen has its own loader
        {AuthStatus::unknown, AuthFlow::loading(), false},
        {AuthStatus::admin, AuthFlow::loading(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AuthFlowProgressGate::shouldShowFor({c.status, c.flow, false}), c.shows)
            << authStatusText(c.status).toStdString() << " " << c.flow.toString().toStdString();
}

TEST(AuthFlowProgressGate, CoversTheWindowWhileASignedInUserSignsInAgain)
{
    GateFixture f(true);
    ASSERT_TRUE(f.gate());
    EXPECT_FALSE(f.gate()->showing());
    EXPECT_EQ(f.modals()->depth(), 0);

    f.signIn();
    ASSERT_TRUE(waitUntil([&] { return f.gate()->showing(); }));
    // This has to hold before top() is used below, since the dialog is then called through that
    // pointer.
    ASSERT_EQ(f.modals()->depth(), 1);
    auto* dialog = f.modals()->top();
    EXPECT_EQ(dialog, f.gate()->dialog());
    EXPECT_FALSE(dialog->barrierDismissible());
    dialog->tapBarrier(); // blocking: a click outside does not close it
    EXPECT_EQ(f.modals()->depth(), 1);

    // The sign-in takes 500 ms of fake time. At 499 the gate must still be up, and the single
    // millisecond added later completes the flow.
    f.time.advance(499);
    settle();
    EXPECT_TRUE(f.gate()->showing());
    EXPECT_EQ(f.modals()->depth(), 1); // never a second dialog for the same flow

    f.time.advance(1);
    ASSERT_TRUE(waitUntil([&] { return !f.gate()->showing(); }));
    EXPECT_EQ(f.auth()->state().accessState.flow, AuthFlow::loaded());
    EXPECT_EQ(f.modals()->depth(), 0);
    // Closing also clears the gate's dialog pointer, so it does not go on naming a dialog that has
    // left the stack.
    EXPECT_EQ(f.gate()->dialog(), nullptr);
}

TEST(AuthFlowProgressGate, StaysAwayFromAGuestsSignIn)
{
    GateFixture f(false);
    QList<bool> seen;
    // Samples the gate at each state change. Checking only at the end would miss a gate that
    // opened for a moment and closed again.
    QObject::connect(f.auth().get(), &BlocBase::stateChanged, [&] { seen << f.gate()->showing(); });
    f.signIn();
    ASSERT_TRUE(waitUntil([&] { return f.auth()->state().accessState.flow == AuthFlow::loading(); }));
    EXPECT_EQ(f.modals()->depth(), 0);
    f.time.advance(500);
    // The user has become authenticated here, but the flow is no longer loading, so the gate still
    // has no reason to open.
    ASSERT_TRUE(waitUntil([&] { return f.auth()->state().accessState.status == AuthStatus::authenticated; }));
    settle();
    EXPECT_FALSE(seen.contains(true));
    EXPECT_EQ(f.modals()->depth(), 0);
}

TEST(AuthFlowProgressGate, OpensAndClosesAroundASignOut)
{
    GateFixture f(true);
    QList<bool> seen;
    QObject::connect(f.auth().get(), &BlocBase::stateChanged, [&] { seen << f.gate()->showing(); });
    // The user is still authenticated when the sign-out starts loading, so the gate opens. It
    // closes once the status has become guest.
    f.auth()->add(AuthEvent::LogoutRequest{false});
    ASSERT_TRUE(waitUntil([&] { return f.auth()->state().accessState.status == AuthStatus::guest; }));
    settle();
    // value(0) yields false for an empty list, so this also fails if no state change was seen.
    EXPECT_EQ(seen.value(0), true); // shown for the loading state
    EXPECT_EQ(seen.last(), false);
    EXPECT_EQ(f.modals()->depth(), 0);
}

TEST(AppRootView, PagesFindTheSessionThroughTheScopeAboveThem)
{
    GateFixture f(true);
    // The navigator is looked up through the static service, which has one to return because the
    // fixture has already built the root view. It stands in for a page, being a widget below the
    // session scope.
    QWidget* page = NavigationService::rootNavigator();
    ASSERT_NE(page, nullptr);
    EXPECT_NO_THROW((void)AppSessionScope::of(page)); // none above it is a programming error
    EXPECT_EQ(AppSessionScope::snapshotOf(page), f.appSession->snapshot());
}
