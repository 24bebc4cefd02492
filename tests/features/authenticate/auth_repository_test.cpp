/*
 * Drives the sign-in, password reset and sign-out calls of the authentication repository, and the
 * admin sign-in, against a fake HTTP client. A test scripts an answer or a refusal for a route,
 * makes the call, then checks both the result and the request that the fake recorded. The
 * repository also consults a session snapshot, a stored device binding and a token link, which the
 * fixture supplies as plain members. These decide whether a computer bound to one location accepts
 * the user's tenants.
 */
#include "features/admin/data/repositories/admin_repository_impl.h"
#include "features/authenticate/data/repositories/auth_repository_impl.h"
#include "support/fake_dio.h"
#include "support/session/fake_session_repository.h"
#include "support/session/sign_in_answers.h"
#include "support/session/session_fixtures.h"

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

// Member order matters here: rest must exist before remote, and remote and tokens before the two
// repositories built from them. The lambdas capture this, so a fixture must stay where it was
// built; a copy or a move would leave them pointing at the old object.
struct RepoFixture {
    std::shared_ptr<FakeDio> rest = std::make_shared<FakeDio>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    SnapshotPtr snap;
    DeviceBinding stored; // what storage holds of the binding
    std::shared_ptr<AuthRemoteDataSourceImpl> remote = std::make_shared<AuthRemoteDataSourceImpl>(rest);
    // Both lambdas read their member when the repository calls them, not at construction, so a
    // test may set snap or stored afterwards, as long as it does so before signing in.
    AuthRepositoryImpl repo{remote, tokens, [this] { return snap; }, [this]() -> QCoro::Task<Result<DeviceBinding>> { co_return stored; }};
    // The admin sign-in goes through the same remote, so an answer scripted for SSOLogin serves
    // both repositories.
    AdminAccessRepositoryImpl admin{signInThrough(remote), [this] { return snap; }};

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
    // The identifier type picks the key: a phone identifier travels as phone_number. Comparing the
    // whole object also shows that no other field is sent.
    EXPECT_EQ(r->body, (QJsonObject{{"phone_number", "+966501234567"}, {"password", "pw"}}));
    EXPECT_TRUE(f.tokens->calls.isEmpty()); // outside a location-bound computer the container sets it
}

TEST(AuthRepository, LocationBoundComputerAcceptsOnlyItsTenant)
{
    struct Case {
        DeviceMode mode;
        QJsonArray tenants;
        bool ok;
        bool signedOut = false; // no snapshot: the binding is read from storage
    };
    // The binding is to acme in every row. With locationPersonal, the tenants acme and beta pass
    // because acme is among them, while beta alone is refused. The other modes do not compare
    // tenants, so store accepts beta and unClaimed accepts an empty list. The last three rows
    // repeat the rule with the binding taken from storage.
    const std::vector<Case> cases = {
        {DeviceMode::locationPersonal, {tenantJson("acme"), tenantJson("beta")}, true},
        {DeviceMode::locationPersonal, {tenantJson("beta")}, false},
        {DeviceMode::store, {tenantJson("beta")}, true},
        {DeviceMode::personal, {tenantJson("beta")}, true},
        {DeviceMode::unClaimed, {}, true},
        {DeviceMode::locationPersonal, {tenantJson("acme")}, true, true},
        {DeviceMode::locationPersonal, {tenantJson("beta")}, false, true},
        {DeviceMode::store, {tenantJson("beta")}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signedOut ? "signed out" : "signed in");
        RepoFixture f;
        // Just one of the two sources is filled. Signed out, snap stays null and the repository
        // has to fall back on the stored binding.
        if (c.signedOut)
            f.stored = DeviceBinding{c.mode, tenant(QStringLiteral("acme"))};
        else
            f.snap = std::make_shared<const AppSessionSnapshot>(snapshot(c.mode, tenant(QStringLiteral("acme")), session::testing::location(1)));
        f.rest->answer(ApiRoute::SSOLogin, signInAnswer(c.tenants));
        const auto r = f.signIn();
        ASSERT_EQ(r.has_value(), c.ok) << deviceModeName(c.mode).toStdString();
        // The token link logs its calls as text, so the search covers both the method and the
        // token it was given.
        const bool tokenSet = f.tokens->calls.contains(QStringLiteral("setUserToken:tok-new"));
        // The repository sets the token itself only for an accepted sign-in on a locationPersonal
        // computer. A refused one must not leave the new token behind, although the server did
        // accept the password.
        EXPECT_EQ(tokenSet, c.ok && c.mode == DeviceMode::locationPersonal);
        if (!c.ok) {
            EXPECT_EQ(r.error().exception.message().en, QStringLiteral("Don't have Company acme tenant"));
            EXPECT_EQ(r.error().exception.kind(), RestClientException::Kind::CustomBackend);
            // The server answered normally and the refusal was made on this side, so there is no
            // HTTP status to report.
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

    // Refusing the same route again replaces the first refusal, so the second sign-in on this
    // fixture meets the connection error.
    f.rest->refuse(ApiRoute::SSOLogin,
                   RestClientException::connection(getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE), std::nullopt,
                                                   QStringLiteral("timeout")));
    r = f.signIn();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().icon, FailureIcon::NetworkCheck);
    // No response arrived, so there is no body to keep, and r must not carry over the one from the
    // first failure.
    EXPECT_EQ(r.error().errorBody, std::nullopt);
}

TEST(AuthRepository, UndecodableAnswersBecomeTheServerErrorFailure)
{
    // Three ways to miss the expected shape: a string, an array, and an object that lacks the
    // fields sign-in and the OTP request need.
    const std::vector<QJsonValue> bodies = {QJsonValue(QStringLiteral("<html>")), QJsonValue(QJsonArray{}),
                                            QJsonValue(QJsonObject{{"status", "success"}})};
    for (const auto& body : bodies) {
        RepoFixture f;
        f.rest->answer(ApiRoute::SSOLogin, body);
        f.rest->answer(ApiRoute::request_password_reset, body);
        // For verify_otp the object is swapped for a plain string, so that this call too gets an
        // answer it cannot decode in the third pass.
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
    // An empty message object is enough for the OTP request to succeed.
    f.rest->answer(ApiRoute::request_password_reset, QJsonObject{{"message", QJsonObject{}}, {"is_expired", false}});
    f.rest->answer(ApiRoute::create_password, QJsonObject{{"message", QJsonObject{{"en", "Done"}, {"ar", "تم"}}}});
    f.rest->answer(ApiRoute::sign_out, QJsonObject{{"message", "bye"}});
    ASSERT_TRUE(QCoro::waitFor(f.repo.otpRequest({QStringLiteral("+966500"), QStringLiteral("login"), QStringLiteral("ar")})));
    EXPECT_EQ(f.rest->last(ApiRoute::request_password_reset)->body,
              (QJsonObject{{"phone_number", "+966500"}, {"type", "login"}, {"locale", "ar"}}));
    // The arguments are positional: phone number, new password, then code. The body check below
    // would catch the last two being swapped.
    const auto msg = QCoro::waitFor(f.repo.setNewPassword({QStringLiteral("+966500"), QStringLiteral("N3w!"), QStringLiteral("1234")}));
    ASSERT_TRUE(msg);
    // The message comes back as an object with its languages side by side, so the caller picks the
    // one to show.
    EXPECT_EQ(msg->value("en").toString(), QStringLiteral("Done"));
    EXPECT_EQ(f.rest->last(ApiRoute::create_password)->body,
              (QJsonObject{{"phone_number", "+966500"}, {"new_password", "N3w!"}, {"otp", "1234"}}));
    ASSERT_TRUE(QCoro::waitFor(f.repo.signOut()));
    // Signing out must carry the user's token, since that is the session being ended, and it goes
    // to the central host like the sign-in.
    EXPECT_TRUE(f.rest->last(ApiRoute::sign_out)->options.useUserToken);
    EXPECT_TRUE(f.rest->last(ApiRoute::sign_out)->options.isCentral);
}
