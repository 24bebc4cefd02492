#include "core/app_session/view/state/app_session_bloc.h"
#include "features/admin/data/repositories/admin_repository_impl.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/data/repositories/auth_repository_impl.h"
#include "support/session/fake_dio_delegate.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::session::testing;
using tavrin::net::ApiRoute;

namespace {

QJsonObject tenantJson(const QString& id, QJsonArray permissions = {})
{
    return QJsonObject{{"domain", id + ".example"},
                       {"user_id", 7},
                       {"id", id},
                       {"company_name", QJsonObject{{"en", "Company " + id}, {"ar", "شركة"}}},
                       {"company_domain", id + ".example"},
                       {"secondary_color", "#222"},
                       {"primary_color", "#111"},
                       {"gradient_start_color", "#000"},
                       {"gradient_end_color", "#fff"},
                       {"permissions", permissions}};
}

QJsonObject signInAnswer(QJsonArray tenants)
{
    return QJsonObject{{"status", "success"},
                       {"message", QJsonObject{{"en", "ok"}, {"ar", "تم"}}},
                       {"user", QJsonObject{{"id", 42}, {"name", "Sara"}}},
                       {"token", "tok-new"},
                       {"tenants", tenants}};
}

struct RepoFixture {
    std::shared_ptr<FakeDioDelegate> rest = std::make_shared<FakeDioDelegate>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    SnapshotPtr snap;
    std::shared_ptr<AuthRemoteDataSourceImpl> remote = std::make_shared<AuthRemoteDataSourceImpl>(rest);
    AuthRepositoryImpl repo{remote, tokens, [this] { return snap; }};
    AdminAccessRepositoryImpl admin{remote, [this] { return snap; }};

    Result<UserEntity> signIn(LoginParams p = {QStringLiteral("sara@example.com"), IdentifierType::email, QStringLiteral("pw")})
    {
        return QCoro::waitFor(repo.signIn(std::move(p)));
    }
};

} // namespace

TEST(AuthRepository, SignInGoesToTheCentralHostWithTheIdentifierKey)
{
    RepoFixture f;
    f.rest->answer(ApiRoute::SSOLogin, signInAnswer({tenantJson("acme")}));
    ASSERT_TRUE(f.signIn({QStringLiteral("+966501234567"), IdentifierType::phone, QStringLiteral("pw")}));
    const auto* r = f.rest->last(ApiRoute::SSOLogin);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->options.isCentral);
    EXPECT_FALSE(r->options.injectLocationId);
    EXPECT_EQ(r->body, (QJsonObject{{"phone_number", "+966501234567"}, {"password", "pw"}}));
    EXPECT_TRUE(f.tokens->calls.isEmpty()); // outside a location-bound computer the container sets it
}

TEST(AuthRepository, LocationBoundComputerAcceptsOnlyItsTenant)
{
    struct Case {
        DeviceMode mode;
        QJsonArray tenants;
        bool ok;
    };
    const std::vector<Case> cases = {
        {DeviceMode::locationPersonal, {tenantJson("acme"), tenantJson("beta")}, true},
        {DeviceMode::locationPersonal, {tenantJson("beta")}, false},
        {DeviceMode::store, {tenantJson("beta")}, true},
        {DeviceMode::personal, {tenantJson("beta")}, true},
        {DeviceMode::unClaimed, {}, true},
    };
    for (const auto& c : cases) {
        RepoFixture f;
        f.snap = std::make_shared<const AppSessionSnapshot>(snapshot(c.mode, tenant(QStringLiteral("acme")), location(1)));
        f.rest->answer(ApiRoute::SSOLogin, signInAnswer(c.tenants));
        const auto r = f.signIn();
        ASSERT_EQ(r.has_value(), c.ok) << deviceModeName(c.mode).toStdString();
        const bool tokenSet = f.tokens->calls.contains(QStringLiteral("setUserToken:tok-new"));
        EXPECT_EQ(tokenSet, c.ok && c.mode == DeviceMode::locationPersonal);
        if (!c.ok) {
            EXPECT_EQ(r.error().exception.message().en, QStringLiteral("Don't have Company acme tenant"));
            EXPECT_EQ(r.error().exception.kind(), RestClientException::Kind::CustomBackend);
            EXPECT_EQ(r.error().exception.statusCode(), std::nullopt);
        }
    }
}

TEST(AuthRepository, FailuresKeepTheBackendBodyAndPickTheIcon)
{
    RepoFixture f;
    const QJsonObject body{{"message", QJsonObject{{"en", "Wrong password"}, {"ar", "خطأ"}}}};
    f.rest->refuse(ApiRoute::SSOLogin,
                   RestClientException::customBackend(L10nText{QStringLiteral("Wrong password"), QStringLiteral("خطأ")}, 422, body));
    auto r = f.signIn();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().errorBody, body);
    EXPECT_EQ(r.error().icon, FailureIcon::ErrorOutline);

    f.rest->refuse(ApiRoute::SSOLogin,
                   RestClientException::connection(getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE), std::nullopt,
                                                   QStringLiteral("timeout")));
    r = f.signIn();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().icon, FailureIcon::NetworkCheck);
    EXPECT_EQ(r.error().errorBody, std::nullopt);
}

TEST(AuthRepository, UndecodableAnswersBecomeTheServerErrorFailure)
{
    const std::vector<QJsonValue> bodies = {QJsonValue(QStringLiteral("<html>")), QJsonValue(QJsonArray{}),
                                            QJsonValue(QJsonObject{{"status", "success"}})};
    for (const auto& body : bodies) {
        RepoFixture f;
        f.rest->answer(ApiRoute::SSOLogin, body);
        f.rest->answer(ApiRoute::request_password_reset, body);
        f.rest->answer(ApiRoute::verify_otp, body.isObject() ? QJsonValue(QStringLiteral("x")) : body);
        const auto r = f.signIn();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().exception.message(), getFailure(FailureStrings::SERVER_ERROR));
        const auto otp = QCoro::waitFor(f.repo.otpRequest({QStringLiteral("+9665"), QStringLiteral("login"), QStringLiteral("en")}));
        ASSERT_FALSE(otp);
        EXPECT_EQ(otp.error().exception.message(), getFailure(FailureStrings::SERVER_ERROR));
        const auto v = QCoro::waitFor(f.repo.verifyOtp({QStringLiteral("+9665"), QStringLiteral("1234")}));
        ASSERT_FALSE(v);
        const auto admin = QCoro::waitFor(f.admin.adminLogin({QStringLiteral("a@b.co"), IdentifierType::email, QStringLiteral("pw")}));
        ASSERT_FALSE(admin);
        EXPECT_EQ(admin.error().exception.message(), getFailure(FailureStrings::SERVER_ERROR));
    }
}

TEST(AuthRepository, ResetAndSignOutCalls)
{
    RepoFixture f;
    f.rest->answer(ApiRoute::request_password_reset, QJsonObject{{"message", QJsonObject{}}, {"is_expired", false}});
    f.rest->answer(ApiRoute::create_password, QJsonObject{{"message", QJsonObject{{"en", "Done"}, {"ar", "تم"}}}});
    f.rest->answer(ApiRoute::sign_out, QJsonObject{{"message", "bye"}});
    ASSERT_TRUE(QCoro::waitFor(f.repo.otpRequest({QStringLiteral("+966500"), QStringLiteral("login"), QStringLiteral("ar")})));
    EXPECT_EQ(f.rest->last(ApiRoute::request_password_reset)->body,
              (QJsonObject{{"phone_number", "+966500"}, {"type", "login"}, {"locale", "ar"}}));
    const auto msg = QCoro::waitFor(f.repo.setNewPassword({QStringLiteral("+966500"), QStringLiteral("N3w!"), QStringLiteral("1234")}));
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->value("en").toString(), QStringLiteral("Done"));
    EXPECT_EQ(f.rest->last(ApiRoute::create_password)->body,
              (QJsonObject{{"phone_number", "+966500"}, {"new_password", "N3w!"}, {"otp", "1234"}}));
    ASSERT_TRUE(QCoro::waitFor(f.repo.signOut()));
    EXPECT_TRUE(f.rest->last(ApiRoute::sign_out)->options.useUserToken);
    EXPECT_TRUE(f.rest->last(ApiRoute::sign_out)->options.isCentral);
}

TEST(AdminAccess, ChecksRunAfterTheSignIn)
{
    struct Case {
        bool withSession;
        QJsonArray tenants;
        std::optional<QString> error;
    };
    const std::vector<Case> cases = {
        {true, {tenantJson("acme", {"change device location"})}, std::nullopt},
        {true, {tenantJson("acme", {"view tasks"}), tenantJson("beta", {"change device location"})},
         QStringLiteral("Don't have the permission to change location")},
        {true, {tenantJson("beta", {"change device location"})}, QStringLiteral("Don't have this tenant")},
        {false, {tenantJson("acme", {"change device location"})}, QStringLiteral("Device has no bound tenant")},
    };
    for (const auto& c : cases) {
        RepoFixture f;
        if (c.withSession)
            f.snap = std::make_shared<const AppSessionSnapshot>(snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), location(1)));
        f.rest->answer(ApiRoute::SSOLogin, signInAnswer(c.tenants));
        const auto r = QCoro::waitFor(f.admin.adminLogin(adminLoginParams(QStringLiteral(" 0501234567 "), QStringLiteral("pw"))));
        EXPECT_EQ(f.rest->requests.size(), 1u); // the account is signed in before the checks
        EXPECT_TRUE(f.tokens->calls.isEmpty()); // nothing of the device's session changes
        if (c.error) {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().exception.message().en, *c.error);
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
class ScriptedAdmin final : public AdminAccessRepository {
public:
    Result<UserEntity> next = fail(Failure::serverError());
    QCoro::Task<Result<UserEntity>> adminLogin(LoginParams) override { co_return Result<UserEntity>(next); }
};
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
} // namespace

TEST(AdminSessionBloc, LoginEndAndSessionLoss)
{
    auto repo = std::make_shared<FakeSessionRepository>();
    repo->stored = snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), location(1));
    auto tokens = std::make_shared<FakeTokenLink>();
    tokens->yieldOnHydrate = false;
    auto session = std::make_shared<AppSessionBloc>(repo, tokens);
    settle();
    auto admin = std::make_shared<ScriptedAdmin>();
    AdminSessionBloc bloc(std::make_shared<AdminUseCase>(admin), session);

    bloc.add(AdminSessionEvent::LoginRequested::of(adminLoginParams(QStringLiteral("a@b.co"), QStringLiteral("pw"))));
    settle();
    EXPECT_EQ(bloc.state().kind(), AdminSessionState::Kind::failed);
    const FailureRef first = bloc.state().failure();

    UserEntity u;
    u.token = QStringLiteral("pat-secret");
    admin->next = u;
    bloc.add(AdminSessionEvent::LoginRequested::of(adminLoginParams(QStringLiteral("a@b.co"), QStringLiteral("pw"))));
    settle();
    ASSERT_TRUE(bloc.state().isActive());
    EXPECT_EQ(bloc.state().token(), QStringLiteral("pat-secret"));
    EXPECT_EQ(bloc.state().toString(), QStringLiteral("AdminSessionState.active()"));
    EXPECT_NE(first, nullptr);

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
    EXPECT_EQ(adminLoginParams(QStringLiteral("a@b.co"), QStringLiteral(" pw ")).password, QStringLiteral(" pw "));
    EXPECT_EQ(adminLoginParams(QStringLiteral("+966501"), QStringLiteral("pw")).identifierType, IdentifierType::phone);
}
