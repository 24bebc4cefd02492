/*
 * Drives an AuthBloc through sign-in, start, sign-out and identity reset against fakes for the
 * server, token store, credential cache and session storage. A test prepares the fakes in an
 * AuthFixture, calls start(), adds events and calls settle() so that the queued work runs before
 * it checks anything. The checks look at the bloc's state and also at what reached the fakes:
 * their call lists, the kept credentials, the logged-in flag and the session snapshot. Several
 * tests fix the order of these effects, because a sign-in that fails halfway must not leave later
 * steps done.
 */
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/storage/secure_store.h"
#include "features/authenticate/data/repositories/auth_cache_repository_impl.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/session/use_cases.h"
#include "support/fake_time.h"
#include "support/session/fake_auth.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::authenticate;
using namespace tavrin::session::testing;
using tavrin::testing::waitUntil;

using tavrin::testing::settle;

namespace {

// The server's answer to a successful sign-in. Later checks rely on its values: tok-1 is the token
// expected in the token store, and 42 the user id expected in the session snapshot.
UserEntity signedInUser()
{
    UserEntity u;
    u.status = QStringLiteral("success");
    u.user = user(42);
    u.token = QStringLiteral("tok-1");
    u.tenants = {tenant(QStringLiteral("acme"))};
    return u;
}

// One complete set of fakes with the blocs on top; a test makes a new one for each case so that
// nothing carries over. The fakes are held by shared pointers, which lets a test change their
// answers after start(). The bloc is declared after the objects it works with and is therefore
// destroyed before them.
struct AuthFixture {
    std::shared_ptr<FakeSessionRepository> sessionRepo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    std::shared_ptr<FakeAuthRepository> auth = std::make_shared<FakeAuthRepository>();
    std::shared_ptr<FakeAuthCache> cache = std::make_shared<FakeAuthCache>();
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<AppSessionPrefs> prefs = std::make_shared<AppSessionPrefs>(store, std::make_shared<InMemorySecureStore>());
    // Both blocs are null until start() has run, so access(), reset() and login() need it first.
    std::shared_ptr<AppSessionBloc> session;
    std::unique_ptr<AuthBloc> bloc;
    bool biometrics = true; // whether the computer offers a biometric unlock

    // Builds the session bloc and then the AuthBloc that uses it. A stored session must be put
    // into sessionRepo before this call. The lambda reads `biometrics` when it is asked, so a test
    // may still change the field afterwards; it holds `this`, so the fixture must stay where it
    // is.
    void start()
    {
        tokens->yieldOnHydrate = false;
        session = std::make_shared<AppSessionBloc>(sessionRepo, tokens);
        settle();
        bloc = std::make_unique<AuthBloc>(tavrin::session::testing::authUseCases(auth, cache), session, tokens, prefs,
                                          [this]() -> QCoro::Task<bool> { co_return biometrics; });
    }
    [[nodiscard]] const AuthState& access() const { return bloc->state().accessState; }
    [[nodiscard]] const IdentityResetState& reset() const { return bloc->state().identityReset; }
    // Sends a sign-in with the fixed password pw-secret and lets it run. Tests that need another
    // password or a second event queued behind the sign-in add the events themselves.
    void login(QString id = QStringLiteral("sara@example.com"))
    {
        bloc->add(AuthEvent::LoginRequest::of({id, IdentifierType::email, QStringLiteral("pw-secret")}));
        settle();
    }
};

} // namespace

// Without the flag, Started leads to guest; with it, to authenticated, but not before the tokens
// have been hydrated.
TEST(AuthBloc, StartedReadsTheLoggedInFlag)
{
    AuthFixture f;
    f.start();
    f.bloc->add(AuthEvent::Started{});
    settle();
    EXPECT_EQ(f.access().status, AuthStatus::guest);

    AuthFixture g;
    g.start();
    ASSERT_TRUE(g.prefs->isLoggedIn().set(true));
    // Building the session bloc on the same token link may already have left calls here. Clearing
    // them makes a later "hydrate" entry belong to Started.
    g.tokens->calls.clear();
    bool hydratedFirst = false;
    // The order can only be seen from inside the signal: once everything has settled, the call
    // list would contain "hydrate" whether it came before or after the state.
    QObject::connect(g.bloc.get(), &AuthBloc::stateChanged, [&] {
        if (g.bloc->state().accessState.status == AuthStatus::authenticated)
            hydratedFirst = g.tokens->calls.contains(QStringLiteral("hydrate"));
    });
    g.bloc->add(AuthEvent::Started{});
    settle();
    EXPECT_EQ(g.access().status, AuthStatus::authenticated);
    EXPECT_TRUE(hydratedFirst);
}

// The order is token, logged-in flag, session, cached password, authenticated state. The token
// comes first so that a refused write can stop the rest, and the state comes last so that a screen
// reacting to it finds everything else in place.
TEST(AuthBloc, PasswordSignInEffectsHappenInOrder)
{
    for (bool biometrics : {true, false}) {
        SCOPED_TRACE(biometrics);
        AuthFixture f;
        f.biometrics = biometrics;
        f.start();
        QStringList log;
        // Evaluated as each entry is written, so the entry shows the flag at that moment; an unset
        // flag counts as false.
        auto loggedIn = [&] { return QString::fromLatin1(f.prefs->isLoggedIn().read().value_or(false) ? "true" : "false"); };
        f.auth->signInAnswer = [](const LoginParams&) { return Result<UserEntity>(signedInUser()); };
        // Each effect is recorded when it happens, with what the others have done by then.
        f.tokens->onUserToken = [&] { log << QStringLiteral("token:%1 loggedIn:%2").arg(f.tokens->userToken.value_or(QString()), loggedIn()); };
        QObject::connect(f.session.get(), &AppSessionBloc::stateChanged, [&] {
            if (f.session->state().status() == AppSessionStatus::processing)
                log << QStringLiteral("session:signedIn loggedIn:") + loggedIn();
        });
        f.cache->onStore = [&] { log << QStringLiteral("cache loggedIn:") + loggedIn(); };
        QObject::connect(f.bloc.get(), &AuthBloc::stateChanged, [&] {
            if (f.access().status == AuthStatus::authenticated)
                log << QStringLiteral("authenticated");
        });
        f.login();
        // The flag reads false at the token write and true at the session change, so it was set
        // between the two. With a biometric unlock the log has four entries; without it the cache
        // entry is missing and three remain.
        QStringList expected{QStringLiteral("token:tok-1 loggedIn:false"), QStringLiteral("session:signedIn loggedIn:true")};
        if (biometrics)
            expected << QStringLiteral("cache loggedIn:true");
        expected << QStringLiteral("authenticated");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(f.access(), (AuthState{AuthStatus::authenticated, AuthFlow::loaded(), biometrics}));
        EXPECT_EQ(f.cache->kept.has_value(), biometrics);
        // `kept` is empty without biometrics, and a failed EXPECT does not stop the test, so the
        // password is read only in this case.
        if (biometrics) {
            EXPECT_EQ(f.cache->kept->password, QStringLiteral("pw-secret"));
        }
        ASSERT_TRUE(f.session->snapshot());
        EXPECT_EQ(f.session->snapshot()->user.id, 42);
    }
}

TEST(AuthBloc, WithoutBiometricUnlockNoPasswordIsKept)
{
    AuthFixture f;
    f.biometrics = false;
    f.cache->kept = CachedCredentials{QStringLiteral("old@example.com"), IdentifierType::email, QStringLiteral("old-secret")};
    f.start();
    // An entry is in the cache, yet the state must not offer it, because no unlock could release
    // it on this computer.
    f.bloc->add(AuthEvent::CheckCachedCredentials{});
    settle();
    EXPECT_FALSE(f.access().hasCachedCredentials);
    // What an earlier version kept goes at start.
    f.bloc->add(AuthEvent::Started{});
    settle();
    EXPECT_FALSE(f.cache->kept);
    EXPECT_FALSE(f.access().hasCachedCredentials);

    // On a computer that has the unlock, the kept entry stays and is offered.
    AuthFixture g;
    g.cache->kept = CachedCredentials{QStringLiteral("old@example.com"), IdentifierType::email, QStringLiteral("old-secret")};
    g.start();
    // Both events are queued before the loop runs. Started must leave the entry alone here, or the
    // check behind it would find nothing.
    g.bloc->add(AuthEvent::Started{});
    g.bloc->add(AuthEvent::CheckCachedCredentials{});
    settle();
    EXPECT_TRUE(g.cache->kept);
    EXPECT_TRUE(g.access().hasCachedCredentials);
}

TEST(AuthBloc, ATokenStoreThatRefusesTheWriteEndsTheSignInInAFailure)
{
    AuthFixture f;
    f.start();
    f.auth->signInAnswer = [](const LoginParams&) { return Result<UserEntity>(signedInUser()); };
    // Refusal begins after start(), so the sign-in's own token write is the first one it can hit.
    f.tokens->refuseWrites = true;
    f.login();
    EXPECT_NE(f.access().status, AuthStatus::authenticated);
    // The kind is asserted before failure() is used, since other kinds of flow need not hold one.
    ASSERT_EQ(f.access().flow.kind(), AuthFlow::Kind::failure);
    ASSERT_TRUE(f.access().flow.failure());
    EXPECT_FALSE(f.access().flow.failure()->exception.message().en.isEmpty());
    // Nothing after the refused write happened: not signed in, no session change, nothing cached.
    EXPECT_FALSE(f.prefs->isLoggedIn().read().value_or(false));
    EXPECT_FALSE(f.session->snapshot());
    EXPECT_FALSE(f.cache->kept);

    // The container takes the next sign-in.
    f.tokens->refuseWrites = false;
    // A failed sign-in must not leave the bloc busy or closed to later events. The last field
    // expected is true because the fixture has biometrics on by default.
    f.login();
    EXPECT_EQ(f.access(), (AuthState{AuthStatus::authenticated, AuthFlow::loaded(), true}));
}

// Three ways to meet a keyring that does not cooperate: writing the token at sign-in, reading
// tokens at start, and removing a kept password at start. All three must end in the same message
// in English and Arabic.
TEST(AuthBloc, AKeyringThatRefusesTheTokensEndsInTheSecureStorageFailure)
{
    enum class Step { signIn, start, freshStart };
    for (Step step : {Step::signIn, Step::start, Step::freshStart}) {
        SCOPED_TRACE(static_cast<int>(step));
        AuthFixture f;
        f.start();
        f.auth->signInAnswer = [](const LoginParams&) { return Result<UserEntity>(signedInUser()); };
        switch (step) {
        case Step::signIn:
            f.tokens->refuseWrites = true;
            f.login();
            break;
        case Step::start:
            // The flag must be set for this case: it makes Started go on to the tokens, where the
            // refused read turns the start into guest with a failure instead of authenticated.
            ASSERT_TRUE(f.prefs->isLoggedIn().set(true));
            f.tokens->refuseReads = true;
            f.bloc->add(AuthEvent::Started{});
            settle();
            EXPECT_EQ(f.access().status, AuthStatus::guest);
            break;
        case Step::freshStart:
            // Nobody signed in yet; the keyring refuses removing a password kept by an older version.
            f.biometrics = false;
            // The failure is built by the real repository's own function, so the text checked
            // below is the one that class makes and not a copy in the test.
            f.cache->clearFailure = AuthCacheRepositoryImpl::storageFailure(TimedSecureStore::kNoAnswer);
            f.bloc->add(AuthEvent::Started{});
            settle();
            EXPECT_EQ(f.access().status, AuthStatus::guest);
            break;
        }
        ASSERT_EQ(f.access().flow.kind(), AuthFlow::Kind::failure);
        ASSERT_TRUE(f.access().flow.failure());
        EXPECT_EQ(f.access().flow.failure()->exception.message().en, QStringLiteral("Secure storage unavailable"));
        EXPECT_TRUE(f.access().flow.failure()->exception.message().ar.contains(QStringLiteral("التخزين الآمن")));
    }
}

TEST(AuthBloc, AKeyringThatRefusesTheRemovalAtSignOutStillSignsOut)
{
    // The client forgets the tokens whatever the keyring says, so the screen signs out with it.
    AuthFixture f;
    f.start();
    f.auth->signInAnswer = [](const LoginParams&) { return Result<UserEntity>(signedInUser()); };
    f.login();
    ASSERT_EQ(f.access().status, AuthStatus::authenticated);
    ASSERT_TRUE(f.tokens->userToken);
    // Switched on only now, because the sign-in above needs its token write to succeed.
    f.tokens->refuseWrites = true;
    f.bloc->add(AuthEvent::LogoutRequest{false});
    settle();
    // The flow is idle, not failure: the refused removal is not reported. The last field is taken
    // from the state itself, so this line checks status and flow alone.
    EXPECT_EQ(f.access(), (AuthState{AuthStatus::guest, AuthFlow::idle(), f.access().hasCachedCredentials}));
    EXPECT_FALSE(f.tokens->userToken);
    EXPECT_FALSE(f.tokens->locationToken);
    EXPECT_TRUE(f.tokens->calls.contains(QStringLiteral("setLocationToken:none"))) << "both removals were asked for";
    // The fallback is true, so a flag that cannot be read fails the check instead of passing as
    // signed out.
    EXPECT_FALSE(f.prefs->isLoggedIn().read().value_or(true));
    EXPECT_FALSE(f.session->snapshot());
}

// Keeping the password is an extra for the next sign-in. With biometrics on the store is tried,
// but its failure must not reach the flow or undo the sign-in that already worked.
TEST(AuthBloc, FailedCredentialStoreDoesNotFailTheSignIn)
{
    AuthFixture f;
    f.start();
    f.auth->signInAnswer = [](const LoginParams&) { return Result<UserEntity>(signedInUser()); };
    f.cache->storeFailure = Failure::serverError();
    f.login();
    EXPECT_EQ(f.access(), (AuthState{AuthStatus::authenticated, AuthFlow::loaded(), true}));
}

// A 401 after a biometric sign-in means the kept credentials themselves were refused, so they are
// dropped and no longer offered. A 401 after a typed password says nothing about the kept ones,
// and they stay.
TEST(AuthBloc, Refused401ForgetsCredentialsOnlyForBiometricSignIn)
{
    for (bool biometric : {false, true}) {
        AuthFixture f;
        f.start();
        f.cache->kept = CachedCredentials{QStringLiteral("sara@example.com"), IdentifierType::email, QStringLiteral("old")};
        f.bloc->add(AuthEvent::CheckCachedCredentials{});
        settle();
        ASSERT_TRUE(f.access().hasCachedCredentials);
        f.auth->signInAnswer = [](const LoginParams&) { return Result<UserEntity>(fail(backendFailure(401))); };
        if (biometric) {
            f.bloc->add(AuthEvent::BiometricLogin{});
            settle();
        } else {
            f.login();
        }
        EXPECT_EQ(f.access().status, AuthStatus::guest);
        EXPECT_EQ(f.access().flow.kind(), AuthFlow::Kind::failure);
        EXPECT_EQ(f.cache->kept.has_value(), !biometric);
        EXPECT_EQ(f.access().hasCachedCredentials, !biometric);
        if (biometric) {
            // BiometricLogin carries no identifier, so the address in this call shows that it was
            // read from the cache.
            EXPECT_EQ(f.auth->calls, QStringList{QStringLiteral("signIn:sara@example.com")});
        }
    }
}

TEST(AuthBloc, BiometricLoginWithNothingStoredSendsNothing)
{
    AuthFixture f;
    f.start();
    // An empty entry is enough for the check to turn hasCachedCredentials on. Removing it
    // afterwards leaves the state out of date, which is the situation BiometricLogin has to cope
    // with.
    f.cache->kept = CachedCredentials{};
    f.bloc->add(AuthEvent::CheckCachedCredentials{});
    settle();
    f.cache->kept.reset();
    f.bloc->add(AuthEvent::BiometricLogin{});
    settle();
    EXPECT_FALSE(f.access().hasCachedCredentials);
    // Started was never sent, so the status is still the initial one: the event corrects the flag
    // but neither signs in nor reports a refusal.
    EXPECT_EQ(f.access().status, AuthStatus::unknown);
    EXPECT_TRUE(f.auth->calls.isEmpty());
}

TEST(AuthBloc, LogoutKeepsTheLocationTokenOnlyOnABoundComputer)
{
    struct Case {
        std::optional<DeviceMode> mode;
        bool expired;
        bool locationCleared;
    };
    // Store and locationPersonal keep the location token; personal mode and a computer without a
    // stored session lose it. The `expired` column varies separately and decides only whether the
    // server is asked to sign out, which an expired session skips.
    for (const auto& c : std::vector<Case>{{DeviceMode::store, true, false},
                                           {DeviceMode::locationPersonal, false, false},
                                           {DeviceMode::personal, true, true},
                                           {std::nullopt, false, true}}) {
        AuthFixture f;
        // Has to come before start(), which builds the session bloc on this repository.
        if (c.mode)
            f.sessionRepo->stored = snapshot(*c.mode, tenant(QStringLiteral("acme")), session::testing::location(1));
        f.start();
        ASSERT_TRUE(f.prefs->isLoggedIn().set(true));
        f.tokens->calls.clear();
        f.bloc->add(AuthEvent::LogoutRequest{c.expired});
        settle();
        EXPECT_EQ(f.auth->calls.contains(QStringLiteral("signOut")), !c.expired);
        EXPECT_TRUE(f.tokens->calls.contains(QStringLiteral("setUserToken:none")));
        EXPECT_EQ(f.tokens->calls.contains(QStringLiteral("setLocationToken:none")), c.locationCleared);
        EXPECT_EQ(f.prefs->isLoggedIn().read(), false);
        EXPECT_EQ(f.access().status, AuthStatus::guest);
        EXPECT_EQ(f.access().flow, AuthFlow::idle());
        EXPECT_EQ(f.session->snapshot(), nullptr); // the session was told to sign out
    }
}

// If the sign-out overtook the pending sign-in, it would clear the tokens first and the late
// answer would then write tok-1, leaving the user signed in after asking to leave.
TEST(AuthBloc, LogoutSentDuringASignInWaitsForIt)
{
    // Declared before the fixture, whose fake keeps a pointer to it, so it is destroyed after the
    // fixture.
    tavrin::testing::FakeTime time;
    AuthFixture f;
    f.start();
    f.auth->timers = &time;
    f.auth->signInLatencyMs = 500;
    f.auth->signInAnswer = [](const LoginParams&) { return Result<UserEntity>(signedInUser()); };
    f.tokens->calls.clear();
    f.bloc->add(AuthEvent::LoginRequest::of({QStringLiteral("a@b.co"), IdentifierType::email, QStringLiteral("pw")}));
    f.bloc->add(AuthEvent::LogoutRequest{true});
    settle();
    EXPECT_TRUE(f.tokens->calls.isEmpty()); // the sign-out has not started
    // Lets the 500 ms answer arrive. The sign-in then finishes and the waiting sign-out runs,
    // which gives the two setUserToken calls in exactly this order.
    time.advance(500);
    settle();
    EXPECT_EQ(f.tokens->calls.filter(QStringLiteral("setUserToken")), (QStringList{QStringLiteral("setUserToken:tok-1"), QStringLiteral("setUserToken:none")}));
    EXPECT_EQ(f.access().status, AuthStatus::guest);
    EXPECT_EQ(f.prefs->isLoggedIn().read(), false);
}

TEST(AuthBloc, ResetRequestReadsExpiryFromTheFailureBody)
{
    struct Case {
        QJsonObject body;
        int status;
        bool expired;
        std::optional<QString> expiry;
        bool keepsParam;
    };
    // In the first case both expiry keys are present and otp_exires_at wins, giving "first"; in
    // the second otp_expires_at is used alone. In the third the values have the wrong JSON types,
    // so the number 12 gives no expiry and the number 1 does not count as true. The request's
    // parameters survive the 401 but not the 422 answers.
    const std::vector<Case> cases = {
        {{{"is_expired", true}, {"otp_exires_at", "first"}, {"otp_expires_at", "second"}}, 422, true, QStringLiteral("first"), false},
        {{{"otp_expires_at", "second"}}, 401, false, QStringLiteral("second"), true},
        {{{"otp_expires_at", 12}, {"is_expired", 1}}, 422, false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        AuthFixture f;
        f.start();
        f.auth->otpAnswer = [&](const SendOtpRequestParams&) { return Result<OtpEntity>(fail(backendFailure(c.status, c.body))); };
        const SendOtpRequestParams param{QStringLiteral("+966500000000"), QStringLiteral("login"), QStringLiteral("en")};
        f.bloc->add(AuthEvent::RequestIdentityReset{param});
        settle();
        EXPECT_EQ(f.reset().flow.kind(), AuthFlow::Kind::failure);
        EXPECT_EQ(f.reset().isOtpExp, c.expired);
        EXPECT_EQ(f.reset().otpExpTime, c.expiry);
        EXPECT_EQ(f.reset().param.has_value(), c.keepsParam);
    }
}

TEST(AuthBloc, ResetStepsNeedTheirPredecessors)
{
    AuthFixture f;
    f.start();
    // With no reset request made, these three events must be dropped without a server call and
    // without touching the state.
    f.bloc->add(AuthEvent::VerifyOtp{QStringLiteral("1234")});
    f.bloc->add(AuthEvent::ResendOtp{});
    f.bloc->add(AuthEvent::SetPassword{QStringLiteral("N3w!pass")});
    settle();
    EXPECT_TRUE(f.auth->calls.isEmpty());
    EXPECT_EQ(f.reset(), IdentityResetState{});

    OtpEntity first;
    first.otpExpiresAt = QStringLiteral("2026-01-15T09:05:00Z");
    f.auth->otpAnswer = [&](const SendOtpRequestParams&) { return Result<OtpEntity>(first); };
    const SendOtpRequestParams param{QStringLiteral("+966500000000"), QStringLiteral("login"), QStringLiteral("ar")};
    f.bloc->add(AuthEvent::RequestIdentityReset{param});
    settle();
    EXPECT_EQ(f.reset().otpExpTime, first.otpExpiresAt);
    // The request is kept because the later events do not repeat it: ResendOtp carries nothing and
    // VerifyOtp only the code.
    EXPECT_EQ(f.reset().param, param);

    f.bloc->add(AuthEvent::SetPassword{QStringLiteral("N3w!pass")}); // not verified yet
    settle();
    EXPECT_FALSE(f.auth->calls.contains(QStringLiteral("setNewPassword:1234")));

    f.auth->otpAnswer = [](const SendOtpRequestParams&) { return Result<OtpEntity>(OtpEntity{}); };
    f.bloc->add(AuthEvent::ResendOtp{});
    settle();
    EXPECT_EQ(f.reset().otpExpTime, std::nullopt); // an answer without expiry clears the old one

    f.auth->verifyAnswer = [](const OtpVerifyParams& p) {
        // The phone number comes from the kept request, not from the event.
        EXPECT_EQ(p.phoneNumber, QStringLiteral("+966500000000"));
        return Result<QJsonObject>(QJsonObject{});
    };
    f.bloc->add(AuthEvent::VerifyOtp{QStringLiteral("1234")});
    settle();
    // The verified code stays in the state for SetPassword, which carries only the new password;
    // the call setNewPassword:1234 below shows it being used.
    EXPECT_EQ(f.reset().verifiedOtp, QStringLiteral("1234"));
    f.auth->passwordAnswer = [](const CreatePasswordParams& p) {
        EXPECT_EQ(p.newPassword, QStringLiteral("N3w!pass"));
        return Result<QJsonObject>(QJsonObject{});
    };
    f.bloc->add(AuthEvent::SetPassword{QStringLiteral("N3w!pass")});
    settle();
    EXPECT_TRUE(f.auth->calls.contains(QStringLiteral("setNewPassword:1234")));
    EXPECT_EQ(f.reset().flow, AuthFlow::loaded());
}

TEST(AuthBloc, TextFormsNeverShowSecrets)
{
    EXPECT_EQ(describe(AuthEvent::Variant(AuthEvent::SetPassword{QStringLiteral("s3cret")})), QStringLiteral("AuthEvent.setPassword()"));
    EXPECT_EQ(describe(AuthEvent::Variant(AuthEvent::VerifyOtp{QStringLiteral("4821")})), QStringLiteral("AuthEvent.verifyOtp()"));
    EXPECT_EQ(describe(AuthEvent::Variant(AuthEvent::ResendOtp{})), QStringLiteral("AuthEvent.resendOto()"));
    const auto login = AuthEvent::LoginRequest::of({QStringLiteral("sara@example.com"), IdentifierType::email, QStringLiteral("s3cret")});
    // The identifier and its type are printed, the password is not.
    EXPECT_EQ(login.toString(), QStringLiteral("AuthEvent.loginRequest(params: LoginParams(sara@example.com \u2014 email))"));
    EXPECT_FALSE(login == AuthEvent::LoginRequest::of(*login.params)); // params compare by identity
    IdentityResetState r;
    r.verifiedOtp = QStringLiteral("4821");
    EXPECT_FALSE(r.toString().contains(QStringLiteral("4821")));
    // Pins the whole text of the initial state. verifiedOtp does not appear even as null, so a
    // field added to the text form has to be added here as well.
    EXPECT_EQ(AuthFeatureState{}.toString(),
              QStringLiteral("AuthFeatureState(accessState: AuthState(status: AuthStatus.unknown, flow: AuthFlow.idle(), "
                             "hasCachedCredentials: false), identityReset: IdentityResetState(isOtpExp: false, otpExpTime: "
                             "null, param: null, flow: AuthFlow.idle()))"));
}
