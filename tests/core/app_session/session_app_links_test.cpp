/*
 * Joins a real session bloc, auth bloc and admin bloc over fakes, and checks the two links that
 * stand between them and the rest of the app. SessionRouterLink turns their states into what the
 * router reads and passes its choice of personal mode on; SessionActionsLink passes on the
 * unbinding. Each step needs settle() before its result is read.
 */
#include "core/app_session/view/session_app_links.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/storage/secure_store.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/session/fake_auth.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::session::testing;

namespace {
// Runs several rounds because handling one event can queue another, which a single round may leave
// waiting.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
// Refuses each admin login. It is here because the admin bloc needs a repository; the test never
// logs in as admin.
class NoAdmin final : public AdminAccessRepository {
public:
    QCoro::Task<Result<UserEntity>> adminLogin(LoginParams) override { co_return fail(Failure::serverError()); }
};
} // namespace

TEST(SessionAppLinks, RouterReadsTheSessionAndChoosesPersonalMode)
{
    auto repo = std::make_shared<FakeSessionRepository>();
    repo->stored = snapshot(DeviceMode::unClaimed, tenant(QStringLiteral("acme"), {"change device location"}));
    repo->stored->hasCompletedInitialSetup = true;
    auto tokens = std::make_shared<FakeTokenLink>();
    tokens->yieldOnHydrate = false;
    auto session = std::make_shared<AppSessionBloc>(repo, tokens);
    auto prefs = std::make_shared<AppSessionPrefs>(std::make_shared<InMemoryPreferenceStore>(), std::make_shared<InMemorySecureStore>());
    auto auth = std::make_shared<AuthBloc>(std::make_shared<FakeAuthRepository>(), std::make_shared<FakeAuthCache>(), session,
                                           tokens, prefs);
    settle();
    // Made after the session has settled, so its first reading is already idle. The auth side
    // stays unknown until AuthEvent::Started is added below.
    SessionRouterLink router(auth, session);
    int changes = 0;
    QObject::connect(&router, &RouterSession::changed, [&] { ++changes; });
    EXPECT_EQ(router.sessionStatus(), RedirectSessionStatus::idle);
    EXPECT_EQ(router.authStatus(), RedirectAuthStatus::unknown);
    EXPECT_EQ(router.snapshot(), (RedirectSnapshot{false, true, false, true, true}));
    auth->add(AuthEvent::Started{});
    settle();
    EXPECT_EQ(router.authStatus(), RedirectAuthStatus::guest);
    router.choosePersonalMode();
    settle();
    EXPECT_TRUE(repo->calls.contains(QStringLiteral("onPersonalModeChosen")));
    EXPECT_EQ(router.snapshot()->bound, true);
    // A lower bound: further change signals do not fail the test, but the guest status and the
    // mode choice have to be announced.
    EXPECT_GE(changes, 3);

    auto admin = std::make_shared<AdminSessionBloc>(std::make_shared<AdminUseCase>(std::make_shared<NoAdmin>()), session);
    SessionActionsLink actions(auth, admin, session);
    actions.unbindDevice();
    settle();
    EXPECT_TRUE(repo->calls.contains(QStringLiteral("unbindDevice")));
    // Once the device is unbound there is no session left, and the router sees no snapshot at all
    // rather than one with empty fields.
    EXPECT_EQ(router.snapshot(), std::nullopt);
}
