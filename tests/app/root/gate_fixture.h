/*
 * Builds the app's root view over fake repositories and brings it to a settled first page, signed
 * in or as a guest, so a test can start from there. The constructor fills the fakes, builds and
 * shows the root, sends Started and waits for the expected status. After that `signIn` begins a
 * login whose answer waits on fake time, so the test decides when it lands by advancing `time`.
 */
#pragma once

#include "app/root/app_root_view.h"
#include "app/root/auth_flow_progress_gate.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/l10n/localization.h"
#include "core/routing/page_transition.h"
#include "core/storage/secure_store.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/fake_time.h"
#include "support/kit_motion.h"
#include "support/session/fake_auth.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/session/use_cases.h"
#include "support/test_dirs.h"
#include "root_app.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace tavrin::session::testing {

using authenticate::AuthBloc;
using authenticate::AuthEvent;
using authenticate::LoginParams;

using tavrin::testing::settle;
using tavrin::testing::waitUntil;

// The successful answer the fake server gives to a login, whatever the parameters were.
inline UserEntity signedInUser()
{
    UserEntity u;
    u.status = QStringLiteral("success");
    u.user = user(42);
    u.token = QStringLiteral("tok-1");
    return u;
}

// The app's root view and sign-in container over a session store and a sign-in server of the
// test's, the server answering after 500 ms of the app's fake time.
struct GateFixture {
    // The four fakes are declared before `app` because its constructor already runs the lambda
    // that reads them. Members are initialised in declaration order, so moving them below would
    // register null pointers.
    std::shared_ptr<FakeSessionRepository> repo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    std::shared_ptr<FakeAuthRepository> authRepo = std::make_shared<FakeAuthRepository>();
    std::shared_ptr<FakeAuthCache> cache = std::make_shared<FakeAuthCache>();
    tavrin::testing::RootApp app{[this](ServiceLocator& sl) {
        sl.overrideForTest<AppSessionRepository>(repo);
        sl.overrideForTest<SessionTokenLink>(tokens);
        sl.overrideForTest<authenticate::AuthRepository>(authRepo);
        sl.overrideForTest<authenticate::AuthCacheRepository>(cache);
    }};
    // Refers to the app's own fake time, so it has to come after `app`. Advancing it moves the
    // app's timers and the fake server's latency together.
    tavrin::testing::FakeTime& time = *app.time;
    std::shared_ptr<AppSessionBloc> appSession;
    // Not owned: `app` holds the root, and building again through it would leave this pointer
    // dangling.
    AppRootView* root = nullptr;

    explicit GateFixture(bool signedIn, QLocale locale = QLocale(QLocale::English))
    {
        Localization::instance().setActiveLocale(locale);
        repo->stored = snapshot(DeviceMode::personal, tenant("acme"));
        tokens->yieldOnHydrate = false;
        EXPECT_TRUE(app.prefs()->isLoggedIn().set(signedIn));
        // Latency is counted on the same fake time line. After `signIn`, advancing 499 ms leaves
        // the request open and one more lets the answer come.
        authRepo->timers = &time;
        authRepo->signInLatencyMs = 500;
        authRepo->signInAnswer = [](const LoginParams&) { return Result<UserEntity>(signedInUser()); };
        root = &app.build();
        appSession = app.session();
        root->applyLocale(locale);
        root->resize(1280, 800);
        root->show();
        root->start();
        auth()->add(AuthEvent::Started{});
        const auto expected = signedIn ? AuthStatus::authenticated : AuthStatus::guest;
        // Non-fatal, since a fatal assertion cannot be used in a constructor. A failure here is
        // recorded and the test body still runs.
        EXPECT_TRUE(waitUntil([&] { return auth()->state().accessState.status == expected; }));
        settle();
        time.advance(tavrin::testing::kPageMoveMs); // the first route's transition ends
        settle();
    }
    // Runs before the members are destroyed, so the root is still alive when the language returns
    // to English for the next test.
    ~GateFixture() { Localization::instance().setActiveLocale(QLocale(QLocale::English)); }

    // Reads the bloc from the root's providers, so it works only once `root` is set; the
    // constructor calls it after building.
    std::shared_ptr<AuthBloc> auth() { return root->providers().read<AuthBloc>(); }
    AuthFlowProgressGate* gate() { return root->progressGate(); }
    ui::ModalNavigator* modals() { return ui::ModalNavigator::of(root); }
    void signIn() { auth()->add(AuthEvent::LoginRequest::of({QStringLiteral("a@b.co"), IdentifierType::email, QStringLiteral("pw")})); }
};


} // namespace tavrin::session::testing
