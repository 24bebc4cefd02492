/*
 * Exercises the administrator sign-in at three levels. The repository test sends a sign-in through
 * a fake REST client and then checks the tenants in the answer against the device's own session
 * snapshot. The session bloc test feeds scripted results into AdminSessionBloc and follows its
 * state from failed to active, and back to idle once the device's session ends. The last test
 * covers the plain functions that choose how the panel is entered and how typed credentials are
 * read. The bloc works through the event loop, so settle() has to run after each added event
 * before the state is read.
 */
#include "core/app_session/view/state/app_session_bloc.h"
#include "features/admin/data/repositories/admin_repository_impl.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/data/datasources/auth_remote_data_source.h"
#include "support/fake_dio.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/session/sign_in_answers.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::admin;
using namespace tavrin::authenticate;
using namespace tavrin::session::testing;
using tavrin::testing::FakeDio;
using tavrin::net::ApiRoute;

namespace {

// The repository gets the session through a lambda that reads snap on each call, so a test can
// fill snap after construction, and leaving it null stands for a device without a session. Because
// the lambda holds this, the fixture must stay where it was built. rest is declared before admin
// because admin's initialiser uses it.
struct AdminFixture {
    std::shared_ptr<FakeDio> rest = std::make_shared<FakeDio>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    SnapshotPtr snap;
    AdminAccessRepositoryImpl admin{signInThrough(std::make_shared<AuthRemoteDataSourceImpl>(rest)), [this] { return snap; }};
};

} // namespace

TEST(AdminAccess, ChecksRunAfterTheSignIn)
{
    struct Case {
        bool withSession;
        QJsonArray tenants;
        std::optional<QString> error;
    };
    // With a session the device is bound to acme, so only acme's permissions count. The second
    // case holds the right in beta and is still refused, the third lacks acme altogether, and the
    // fourth has the right tenant but no session to compare it with.
    const std::vector<Case> cases = {
        {true, {tenantJson("acme", {"change device location"})}, std::nullopt},
        {true, {tenantJson("acme", {"view tasks"}), tenantJson("beta", {"change device location"})},
         QStringLiteral("Don't have the permission to change location")},
        {true, {tenantJson("beta", {"change device location"})}, QStringLiteral("Don't have this tenant")},
        {false, {tenantJson("acme", {"change device location"})}, QStringLiteral("Device has no bound tenant")},
    };
    for (const auto& c : cases) {
        AdminFixture f;
        if (c.withSession)
            f.snap = std::make_shared<const AppSessionSnapshot>(snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), location(1)));
        f.rest->answer(ApiRoute::SSOLogin, signInAnswer(c.tenants));
        // The blanks around the number are deliberate: the request body checked at the end of the
        // loop must carry it trimmed, as "0501234567".
        const auto r = QCoro::waitFor(f.admin.adminLogin(adminLoginParams(QStringLiteral(" 0501234567 "), QStringLiteral("pw"))));
        EXPECT_EQ(f.rest->requests.size(), 1u); // the account is signed in before the checks
        EXPECT_TRUE(f.tokens->calls.isEmpty()); // nothing of the device's session changes
        if (c.error) {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().exception.message().en, *c.error);
            // A refusal by these checks comes after an accepted sign-in, yet reaches the caller as
            // a Client exception with its own message.
            EXPECT_EQ(r.error().exception.kind(), RestClientException::Kind::Client);
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->token, QStringLiteral("tok-new"));
        }
        // The identifier is a phone number, so it travels as one.
        EXPECT_EQ(f.rest->last(ApiRoute::SSOLogin)->body.value("phone_number").toString(), QStringLiteral("0501234567"));
    }
}

namespace {
// Answers each login with whatever next holds at that moment. It starts as a server error, and
// next is copied into the answer, so one script can serve several logins.
class ScriptedAdmin final : public AdminAccessRepository {
public:
    Result<UserEntity> next = fail(Failure::serverError());
    QCoro::Task<Result<UserEntity>> adminLogin(LoginParams) override { co_return Result<UserEntity>(next); }
};
// Runs the event loop several times because handling one event may queue another, as a resumed
// coroutine can. It does not wait for timers that are not due yet.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
} // namespace

TEST(AdminSessionBloc, LoginEndAndSessionLoss)
{
    auto repo = std::make_shared<FakeSessionRepository>();
    // The snapshot is stored before the session bloc is built, and settle() follows, so the device
    // session is in place before the administrator bloc starts to depend on it.
    repo->stored = snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), location(1));
    auto tokens = std::make_shared<FakeTokenLink>();
    tokens->yieldOnHydrate = false;
    auto session = std::make_shared<AppSessionBloc>(repo, tokens);
    settle();
    auto admin = std::make_shared<ScriptedAdmin>();
    AdminSessionBloc bloc(std::make_shared<AdminUseCase>(admin), session);

    bloc.add(AdminSessionEvent::LoginRequested::of(adminLoginParams(QStringLiteral("a@b.co"), QStringLiteral("pw"))));
    settle();
    // No result has been scripted yet, so this login meets the default server error.
    EXPECT_EQ(bloc.state().kind(), AdminSessionState::Kind::failed);
    // Taken out of the state because the next login replaces that state; the check further down
    // expects the reference to be non-null even then.
    const FailureRef first = bloc.state().failure();

    UserEntity u;
    u.token = QStringLiteral("pat-secret");
    // Assigning an entity turns the scripted result into a success, so the same bloc goes from
    // failed to active without being reset.
    admin->next = u;
    bloc.add(AdminSessionEvent::LoginRequested::of(adminLoginParams(QStringLiteral("a@b.co"), QStringLiteral("pw"))));
    settle();
    ASSERT_TRUE(bloc.state().isActive());
    EXPECT_EQ(bloc.state().token(), QStringLiteral("pat-secret"));
    // The text form names the state but leaves the token out, so printing a state does not print
    // "pat-secret".
    EXPECT_EQ(bloc.state().toString(), QStringLiteral("AdminSessionState.active()"));
    EXPECT_NE(first, nullptr);

    // Only the device's session receives an event here. The administrator bloc has to notice the
    // sign-out itself and drop back to idle.
    session->add(AppSessionEvent::SignOut{});
    settle();
    EXPECT_EQ(bloc.state(), AdminSessionState::idle());
}

TEST(AdminSessionBloc, EntryDecisionAndSubmitRules)
{
    const auto personalAdmin = snapshot(DeviceMode::personal, tenant(QStringLiteral("t"), {"change device location"}));
    const auto personal = snapshot(DeviceMode::personal, tenant(QStringLiteral("t")));
    const auto store = snapshot(DeviceMode::store, tenant(QStringLiteral("t"), {"change device location"}));
    struct Case {
        AdminSessionState admin;
        const AppSessionSnapshot* snap;
        AdminEntry expected;
    };
    // An active administrator state opens the panel whatever the snapshot says. Otherwise the
    // snapshot must be personal and hold the permission: the store snapshot has the same
    // permission and still leads to the credentials. A null snapshot is valid input and also asks
    // for them.
    const std::vector<Case> cases = {
        {AdminSessionState::active(QStringLiteral("x")), &store, AdminEntry::openPanel},
        {AdminSessionState::idle(), &personalAdmin, AdminEntry::openPanel},
        {AdminSessionState::idle(), &personal, AdminEntry::askCredentials},
        {AdminSessionState::idle(), &store, AdminEntry::askCredentials}, // a store identity never counts
        {AdminSessionState::authenticating(), nullptr, AdminEntry::askCredentials},
    };
    for (const auto& c : cases)
        EXPECT_EQ(adminEntryDecision(c.admin, c.snap), c.expected);

    EXPECT_TRUE(adminCanSubmit(QStringLiteral("  "), QStringLiteral("x"))); // blanks count as typed
    EXPECT_FALSE(adminCanSubmit(QStringLiteral("a"), QString()));
    EXPECT_EQ(adminLoginParams(QStringLiteral(" a@b.co "), QStringLiteral(" pw ")).identifier, QStringLiteral("a@b.co"));
    // Only the identifier is trimmed. Blanks in a password may belong to it, so " pw " is passed
    // on unchanged.
    EXPECT_EQ(adminLoginParams(QStringLiteral("a@b.co"), QStringLiteral(" pw ")).password, QStringLiteral(" pw "));
    // A leading plus followed by digits is still read as a phone number, like the plain digits
    // used in the first test.
    EXPECT_EQ(adminLoginParams(QStringLiteral("+966501"), QStringLiteral("pw")).identifierType, IdentifierType::phone);
}
